/*
 * Checks where the reachability answer comes from: the settings or the config file when probing is
 * off, a HEAD request to a local HTTP server when it is on. Probe starts TestAsync and runs
 * main-loop frames until the task completes, then hands back its result. A refused address needs
 * no frames: its task is already complete and rethrows from Result.
 */
#include "engine/net/InternetReachability.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/net/TestHttpServer.h"

using Engine::InternetReachability;
using Engine::ReachabilitySettings;

namespace {

class InternetReachabilityTest : public EngineTesting::EngineTest {
protected:
    // The probe's answer, the frames run as its request moves on in real time.
    static bool Probe() {
        Engine::Task<bool> test = InternetReachability::TestAsync();
        // With a 1 ms sleep each turn, 10000 turns last at least 10 s, longer than the 5000 ms
        // timeouts below, so a request that hangs fails the test instead of blocking it.
        for (int i = 0; i < 10000 && !test.IsCompleted(); ++i) {
            Engine::MainLoop().RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(test.IsCompleted());
        return test.Result();
    }

    // Must stay above server, whose initialiser reads root.path(): members are built in
    // declaration order.
    Kalvo::Tests::ScratchDir root;
    Kalvo::Tests::TestHttpServer server{root.path()};
};

TEST_F(InternetReachabilityTest, WithoutProbingItAnswersFromItsSettingsOrTheConfigFile) {
    EXPECT_TRUE(Probe()) << "the default plays as if online, without a request";
    std::ofstream(Engine::Paths::ConfigDir() / "internet.json") << R"({"reachable": false})";
    // The probe above ran before the file existed; only after this reset do the settings come from
    // it.
    Engine::Reset();
    EXPECT_FALSE(InternetReachability::Settings().probe);
    EXPECT_FALSE(Probe()) << "the config folder's file is read";
    InternetReachability::Configure({.reachable = true});
    EXPECT_TRUE(Probe());
}

TEST_F(InternetReachabilityTest, AHeadRequestThatSucceedsInTimeIsReachableAnythingElseIsLoggedAndNot) {
    root.Write("ok.txt", "ok");
    struct Case {
        const char* path;
        long timeoutMs;
        bool reachable;
        const char* logged;
    };
    for (const Case& c : {Case{"/files/ok.txt", 5000, true, nullptr},
                          Case{"/status/503", 5000, false, "[InternetTest] failed with error: ProtocolError"},
                          Case{"/slow", 300, false, "[InternetTest] failed with error: ConnectionError"}}) {
        SCOPED_TRACE(c.path);
        Engine::ScopedLogCapture log;
        InternetReachability::Configure({.probe = true, .address = server.Url(c.path), .timeoutMs = c.timeoutMs});
        EXPECT_EQ(Probe(), c.reachable);
        if (c.logged) EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        else EXPECT_FALSE(log.Contains("[InternetTest]"));
    }
}

TEST_F(InternetReachabilityTest, AnAddressTheRequestRefusesReachesTheCaller) {
    InternetReachability::Configure({.probe = true, .address = "ftp://example.com/"});
    Engine::Task<bool> test = InternetReachability::TestAsync();
    // No frame runs after the call, so the refusal must already be in the returned task.
    ASSERT_TRUE(test.IsCompleted());
    EXPECT_ANY_THROW(test.Result());
}

}  // namespace
