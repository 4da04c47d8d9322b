/*
 * Checks the main loop: its clocks, the order of phases within a frame, timers, failing callbacks,
 * and how a run ends. The fixture starts on the virtual clock, which moves by a fixed step per
 * frame, so frame numbers and times can be predicted exactly. Only the last test uses the real
 * clock, where it can check no more than order and limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/RealClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

class FrameLoop : public EngineTest {};

// Writes a line for each hook it gets. The log must be set before the first frame, as the hooks
// use it without a check, and the vector must outlive the frames that are run.
struct Phases : Component {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

}  // namespace

TEST_F(FrameLoop, TimeScaleSlowsGameTimeButNotUnscaledTimeOrTheClock) {
    MainLoop().UseVirtualClock(0.1);
    Frames(10);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
    Time::SetTimeScale(0.5f);
    Frames(10);
    // Ten frames of 0.1 s give 1.0, and ten more at half speed add 0.5 of game time but a full 1.0
    // of unscaled time.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.0, 1e-9);
    EXPECT_NEAR(Time::realtimeAsDouble(), 2.0, 1e-9);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);

    Time::SetTimeScale(-3);  // counts as a pause
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-9);
    EXPECT_EQ(Time::deltaTime(), 0.f);
}

TEST_F(FrameLoop, EveryHookOfOneFrameSeesTheSameTime) {
    std::vector<float> seen;
    auto& c = GameObject::Create("c").AddComponent<Phases>();
    std::vector<std::string> log;
    // The lines are not checked here, but the hooks write through this pointer in the frame below.
    c.log = &log;
    MainLoop().NextFrame([&] { seen.push_back(Time::time()); });
    MainLoop().OnEndOfFrame([&] { seen.push_back(Time::time()); });
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], 0.f);  // the clock moves after the frame
}

TEST_F(FrameLoop, CallbacksRunInTheirPhasesInOrder) {
    std::vector<std::string> log;
    GameObject::Create("c").AddComponent<Phases>().log = &log;
    MainLoop().NextFrame([&] { log.push_back("next frame"); });
    MainLoop().Post([&] { log.push_back("posted"); });
    MainLoop().OnEndOfFrame([&] {
        log.push_back("end of frame");
        // Registered while the end-of-frame callbacks run, so it must wait for the next frame.
        // Next-frame and posted callbacks run between Update and LateUpdate.
        MainLoop().OnEndOfFrame([&] { log.push_back("end of the following frame"); });
    });
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Update 1", "next frame", "posted", "LateUpdate", "end of frame",
                                             "Update 2", "LateUpdate", "end of the following frame"}));
}

TEST_F(FrameLoop, TimersFireOnTheirClockAndCanBeCancelled) {
    std::vector<std::string> fired;
    Time::SetTimeScale(0.5f);
    MainLoop().AddTimer(0.5, false, [&] { fired.push_back("game " + std::to_string(Time::frameCount())); });
    MainLoop().AddTimer(0.5, true, [&] { fired.push_back("real " + std::to_string(Time::frameCount())); });
    // Due after 0.1 s of game time, well within the 70 frames, so its absence from the list shows
    // that the cancel worked.
    const auto dropped = MainLoop().AddTimer(0.1, false, [&] { fired.push_back("cancelled"); });
    MainLoop().CancelTimer(dropped);
    MainLoop().CancelTimer(dropped);  // twice is harmless
    Frames(70);
    // The first frame is at time 0 and steps are 1/60 s, so 0.5 s on the unscaled clock is reached
    // after 30 steps, in frame 31. At half speed the game clock takes 60 steps, to frame 61.
    EXPECT_EQ(fired, (std::vector<std::string>{"real 31", "game 61"}));
}

TEST_F(FrameLoop, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    int after = 0;
    MainLoop().NextFrame([] { throw std::runtime_error("bad callback"); });
    // Registered after the failing callback, so it shows that the rest of the queue still runs in
    // that frame.
    MainLoop().NextFrame([&] { ++after; });
    Frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("bad callback"));
}

TEST_F(FrameLoop, RunUntilAndQuit) {
    EXPECT_TRUE(MainLoop().RunUntil([] { return Time::frameCount() == 5; }));
    // The condition never holds, so the limit of 3 frames ends the run and the result is false,
    // taking the count from 5 to 8.
    EXPECT_FALSE(MainLoop().RunUntil([] { return false; }, 3));
    EXPECT_EQ(Time::frameCount(), 8);
    // Quit is called from within a frame, which still counts, so the total becomes 9. Run returns
    // the code given to Quit.
    MainLoop().NextFrame([] { MainLoop().Quit(3); });
    EXPECT_EQ(MainLoop().Run(), 3);
    EXPECT_EQ(Time::frameCount(), 9);
}

TEST_F(FrameLoop, TheRealClockMeasuresWallTimeAndCapsAStall) {
    MainLoop().UseRealClock(0);  // no pacing: nothing sleeps
    EXPECT_FALSE(MainLoop().clock().isVirtual());
    double last = Time::realtimeAsDouble();
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // Two readings of a real clock may be equal, so the time is only required not to go
        // backwards.
        EXPECT_GE(Time::realtimeAsDouble(), last);
        EXPECT_GE(Time::unscaledDeltaTime(), 0.f);
        last = Time::realtimeAsDouble();
    }
    RealClock capped(0, 0.0);  // any real delta is more than a zero cap
    EXPECT_EQ(capped.Advance(), 0.0);
    MainLoop().UseVirtualClock();
    EXPECT_TRUE(MainLoop().clock().isVirtual());
}
