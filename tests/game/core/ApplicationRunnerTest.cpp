/*
 * Runs the real ApplicationRunner on the engine's loop with fake flows that write each step to a
 * shared journal. StartRunner installs the flow factory, creates the runner and advances one
 * frame; a test then pumps frames until enough steps are recorded and compares their order. The
 * other setup hooks are replaced by lambdas that note their calls. The engine is reset around each
 * test because the scenes, the clock and fast mode are global state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/DevInfo.h"

using Kalvo::ApplicationSetup;
using Kalvo::EFlow;
using Kalvo::Controller::ApplicationRunner;
using Kalvo::Model::Flowables::Flowable;

namespace {

// Records every step; the gameplay flow waits until cancelled and then ends normally.
struct Journal {
    std::vector<std::string> steps;
    // One token per run step, in the order of the runs, so the last belongs to the flow started
    // most recently.
    std::vector<Engine::CancellationToken> tokens;
    std::string failIn;  // this flow's run step throws
    std::string stopIn;  // this flow sends the loop back to the hub once
};

// Keeps only a reference to the journal, which therefore has to outlive the flow. The factory
// makes a new object for each step of the loop, so a flow that comes round again starts inactive.
class RecordingFlow final : public Flowable {
public:
    RecordingFlow(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    std::string Name() const override { return _name; }
    bool ContinuesLoop() const override { return _name != _journal.stopIn; }

    Engine::Task<> ActivateAsync(Engine::CancellationToken token) override {
        _journal.steps.push_back("activate " + _name);
        // Activation spans a frame before the flag is set, so a runner that started the flow
        // without awaiting activation would hit the logic_error in FlowAsync.
        co_await Engine::NextFrame(token);
        _active = true;
    }
    Engine::Task<> DeactivateAsync(Engine::CancellationToken token) override {
        _journal.steps.push_back("deactivate " + _name);
        // The step is recorded before this check, so the journal shows the attempt even when the
        // token is already cancelled and the call throws.
        token.ThrowIfCancellationRequested();
        co_return;
    }
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override {
        _journal.steps.push_back("run " + _name);
        // Stored before either throw below, so a failing flow leaves its token behind too.
        _journal.tokens.push_back(token);
        if (!_active) throw std::logic_error("run before its activation ended");
        if (_name == _journal.failIn) throw std::runtime_error("the hub has no buttons");
        // The other flows end by themselves after a short delay, which lets the loop reach
        // gameplay without outside help.
        if (_name != "GameplayFlow") {
            co_await Engine::Delay(100, token);
            co_return;
        }
        try {
            // Far longer than a test pumps the loop, so in practice only cancellation ends the
            // wait.
            co_await Engine::Delay(1000000, token);
        } catch (const Engine::OperationCanceledError&) {
            _journal.steps.push_back("cancelled " + _name);
        }
    }

private:
    std::string _name;
    Journal& _journal;
    bool _active = false;
};

// FlowAsync compares against "GameplayFlow" and the tests set failIn and stopIn by these strings,
// so the names have to stay in step.
const char* NameOf(EFlow f) {
    switch (f) {
        case EFlow::Intro: return "IntroSceneFlow";
        case EFlow::HubMenu: return "HubMenuFlow";
        case EFlow::Download: return "DownloadFlow";
        case EFlow::Gameplay: return "GameplayFlow";
    }
    return "";
}

class ApplicationRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        // Fast mode is switched through static calls and changes the time scale, so it is ended
        // here in case a test stopped before doing so itself.
        ApplicationRunner::EndFastmode();
        Engine::Reset();
    }

    // Replaces any makeFlow in the setup passed in. The factory captures the fixture, whose
    // journal outlives the runner because TearDown resets the engine before the fixture is
    // destroyed.
    ApplicationRunner& StartRunner(ApplicationSetup setup) {
        setup.makeFlow = [this](EFlow f) { return std::make_unique<RecordingFlow>(NameOf(f), journal); };
        auto& scene = Engine::Scenes().CreateScene("Start");
        auto& runner = scene.CreateObject("Runner").AddComponent<ApplicationRunner>(std::move(setup));
        // One frame carries the runner through its start-up, so callers can check the hooks as
        // soon as this returns.
        Engine::MainLoop().RunFrames(1);
        return runner;
    }

    Journal journal;
};

TEST_F(ApplicationRunnerTest, RunsTheIntroOnceThenHubDownloadAndGameplayActivatingBeforeDeactivating) {
    StartRunner({});
    // The intro has nothing before it to deactivate and makes 2 steps; the hub, download and
    // gameplay make 3 each, so 2 + 3 * 3 = 11. Gameplay then waits, which keeps the count from
    // growing.
    Engine::MainLoop().RunUntil([&] { return journal.steps.size() >= 11; }, 2000);
    const std::vector<std::string> expected = {
        "activate IntroSceneFlow", "run IntroSceneFlow",
        "activate HubMenuFlow",    "deactivate IntroSceneFlow", "run HubMenuFlow",
        "activate DownloadFlow",   "deactivate HubMenuFlow",    "run DownloadFlow",
        "activate GameplayFlow",   "deactivate DownloadFlow",   "run GameplayFlow",
    };
    EXPECT_EQ(journal.steps, expected);
}

TEST_F(ApplicationRunnerTest, AFlowThatDoesNotContinueSendsTheLoopBackToTheHub) {
    journal.stopIn = "DownloadFlow";
    StartRunner({});
    // The same 11 steps, but the last three belong to a second hub run where gameplay would have
    // been.
    Engine::MainLoop().RunUntil([&] { return journal.steps.size() >= 11; }, 2000);
    const std::vector<std::string> expected = {
        "activate IntroSceneFlow", "run IntroSceneFlow",
        "activate HubMenuFlow",    "deactivate IntroSceneFlow", "run HubMenuFlow",
        "activate DownloadFlow",   "deactivate HubMenuFlow",    "run DownloadFlow",
        "activate HubMenuFlow",    "deactivate DownloadFlow",   "run HubMenuFlow",
    };
    // Guards the range below, since begin() + 11 on a shorter journal would be undefined. More
    // than 11 steps are acceptable because the hub, unlike gameplay, ends by itself.
    ASSERT_GE(journal.steps.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal.steps.begin(), journal.steps.begin() + 11), expected);
}

TEST_F(ApplicationRunnerTest, CancelFlowEndsGameplayAndTheNextFlowGetsAFreshToken) {
    StartRunner({});
    ASSERT_TRUE(Engine::MainLoop().RunUntil([&] { return journal.steps.size() >= 11; }, 2000));
    // Copied before the cancel: the copy shares its source's state, so it reports a cancellation
    // requested afterwards.
    const Engine::CancellationToken gameplayToken = journal.tokens.back();
    ApplicationRunner::CancelFlow();
    EXPECT_TRUE(gameplayToken.IsCancellationRequested());
    // Cancelling a flow must leave the application's token alone, since that one is meant to
    // outlast single flows.
    EXPECT_FALSE(ApplicationRunner::AppToken().IsCancellationRequested());
    // Four more steps on top of 11: the cancelled wait, then the hub's activation, gameplay's
    // deactivation and the hub's run.
    ASSERT_TRUE(Engine::MainLoop().RunUntil([&] { return journal.steps.size() >= 15; }, 2000));
    EXPECT_EQ(journal.steps[11], "cancelled GameplayFlow");
    EXPECT_EQ(journal.steps[12], "activate HubMenuFlow");
    EXPECT_EQ(journal.steps[13], "deactivate GameplayFlow");
    EXPECT_EQ(journal.steps[14], "run HubMenuFlow");
    EXPECT_FALSE(journal.tokens.back().IsCancellationRequested());
}

TEST_F(ApplicationRunnerTest, StartUpCreatesManagersResolvesTheRestrictionAndSendsAnalyticsAfterThreeSeconds) {
    Engine::ScopedLogCapture log;
    std::vector<std::string> calls;
    ApplicationSetup setup;
    setup.createManagers = [&] { calls.push_back("managers"); };
    setup.restoreUserProfile = [&]() -> Engine::Task<> {
        calls.push_back("restore");
        co_return;
    };
    setup.analyticsCheckpoint = [&](const std::string& name) { calls.push_back(name); };
    setup.systemLanguageId = [] { return std::string("ru"); };
    bool restricted = false;
    setup.setContentRestriction = [&](bool on) { restricted = on; };
    setup.sendStartupAnalytics = [&] { calls.push_back("segment"); };
    StartRunner(std::move(setup));
    EXPECT_TRUE(log.Contains("[ApplicationRunner]: app version " KALVO_VERSION));
    EXPECT_TRUE(log.Contains("Homosexual content blocked status: True"));
    EXPECT_TRUE(restricted);
    EXPECT_EQ(Kalvo::DevInfo::Lines().at("appver"), "app v" KALVO_VERSION);
    // The comparison is exact, so it also proves that "segment" has not been sent after the first
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"managers", "restore", "onboarding_appstart"}));
    // Waits on engine time, slightly past the three seconds, so rounding in the frame steps cannot
    // decide the result.
    Engine::MainLoop().RunUntil([] { return Engine::Time::time() > 3.1f; }, 1000);
    EXPECT_EQ(calls.back(), "segment");
}

Engine::RemoteProviderError RemoteError(long code) {
    return {"download failed", Engine::HttpResult::ProtocolError, code, "http://cdn/bundle"};
}

TEST_F(ApplicationRunnerTest, AssetFailuresShowTheConnectionPanelUnlessTheResponseWas200) {
    int panels = 0;
    ApplicationSetup setup;
    setup.showConnectionError = [&] { ++panels; };
    std::function<void(const std::exception_ptr&)> handler;
    // Keeps the runner's own handler, so the test can feed it failures directly without loading an
    // asset.
    setup.subscribeAssetFailures = [&](auto h) { handler = std::move(h); };
    StartRunner(std::move(setup));
    ASSERT_TRUE(handler);

    // Builds a two-level exception: a runtime_error on the outside with the provider error,
    // carrying the response code, nested in it. The pointer returned is to the outer one.
    auto nested = [](long code) {
        try {
            try {
                throw RemoteError(code);
            } catch (...) {
                std::throw_with_nested(std::runtime_error("load failed"));
            }
        } catch (...) {
            return std::current_exception();
        }
    };
    Engine::ScopedLogCapture log;
    // A code of 200 is logged without a panel. The nested 404 below raises the count to 1, and the
    // bare 500 leaves it there because the provider error is not nested inside another.
    handler(nested(200));
    EXPECT_EQ(panels, 0);
    handler(nested(404));
    EXPECT_EQ(panels, 1);
    handler(std::make_exception_ptr(RemoteError(500)));  // the outer exception is not examined
    EXPECT_EQ(panels, 1);
    // All three failures are logged, including the two that showed no panel.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("load failed ---> download failed"));
}

TEST_F(ApplicationRunnerTest, AnEscapingErrorEndsTheLoopAndIsReportedOnce) {
    journal.failIn = "HubMenuFlow";
    Engine::ScopedLogCapture log;
    auto& runner = StartRunner({});
    int failures = 0;
    // Connecting after the first frame is early enough: the hub fails only once the intro's delay
    // has passed.
    auto connection = runner.OnFlowLoopFailed.Connect([&](const std::exception_ptr& e) {
        ++failures;
        EXPECT_TRUE(e);
    });
    // Runs well past the failure, so a second report or a restarted loop would show up in the
    // checks below.
    Engine::MainLoop().RunFrames(600);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(journal.steps.back(), "run HubMenuFlow");
    EXPECT_TRUE(log.Contains("Unhandled error, the flow loop has ended: the hub has no buttons"));
}

TEST_F(ApplicationRunnerTest, ARunnerDestroyedMidFlowEndsItsLoopWithoutResumingIntoIt) {
    // Steps done when the runner goes: during the intro's activation, during its run, and while
    // the hub activates with the intro still to deactivate.
    for (std::size_t stepsBefore : {1u, 2u, 3u}) {
        Engine::Reset();
        // Cleared only after the engine reset, so the previous round's flows cannot add steps to
        // the new journal.
        journal = {};
        Engine::ScopedLogCapture log;
        auto& runner = StartRunner({});
        ASSERT_TRUE(Engine::MainLoop().RunUntil([&] { return journal.steps.size() >= stepsBefore; }, 2000));
        const auto steps = journal.steps;
        // Takes effect at once, while the runner's coroutine is still suspended in a wait.
        Engine::DestroyImmediate(runner.gameObject());
        // Long enough for a wrongly resumed loop to record another step, which the comparison with
        // the copy would reveal.
        Engine::MainLoop().RunFrames(120);
        EXPECT_EQ(journal.steps, steps) << stepsBefore;
        EXPECT_FALSE(log.Contains("Unhandled error")) << stepsBefore;
    }
}

TEST_F(ApplicationRunnerTest, AFailureBeforeTheFirstFlowIsAStartUpFailureAndNoFlowRuns) {
    const auto fail = [] { throw Engine::IOError("cannot write uprof.dt"); };
    ApplicationSetup managers;
    managers.createManagers = fail;
    ApplicationSetup profile;
    // The unreachable co_return makes this lambda a coroutine, so its exception is held in the
    // task and surfaces when that is awaited. The managers hook throws straight from the call, so
    // both routes of failure are covered.
    profile.restoreUserProfile = [&]() -> Engine::Task<> {
        fail();
        co_return;
    };
    for (ApplicationSetup* setup : {&managers, &profile}) {
        setup->makeFlow = [this](EFlow f) { return std::make_unique<RecordingFlow>(NameOf(f), journal); };
        Engine::Reset();
        journal = {};
        Engine::ScopedLogCapture log;
        std::vector<std::string> reports;
        auto& scene = Engine::Scenes().CreateScene("Start");
        // Set up by hand instead of with StartRunner, which runs a frame before it returns: the
        // failure would then be over before the handlers below were connected.
        auto& runner = scene.CreateObject("Runner").AddComponent<ApplicationRunner>(*setup);
        auto startUp =
            runner.OnStartUpFailed.Connect([&](const std::exception_ptr& e) { reports.push_back(Engine::ExceptionText(e)); });
        // Both signals write to the same list, so the single expected entry proves one start-up
        // report and none from the flow loop.
        auto loop = runner.OnFlowLoopFailed.Connect([&](const std::exception_ptr&) { reports.push_back("flow loop"); });
        Engine::MainLoop().RunFrames(30);
        EXPECT_EQ(reports, std::vector<std::string>{"cannot write uprof.dt"}) << (setup == &managers ? "managers" : "profile");
        EXPECT_TRUE(journal.steps.empty());
        EXPECT_FALSE(log.Contains("Unhandled error"));
    }
}

TEST_F(ApplicationRunnerTest, FastModeScalesTime) {
    ApplicationRunner::BeginFastmode();
    EXPECT_TRUE(ApplicationRunner::FastMode());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 10);
    ApplicationRunner::EndFastmode();
    EXPECT_FALSE(ApplicationRunner::FastMode());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

}  // namespace
