/*
 * Checks when routines start, resume and stop, using a host component whose log records the order
 * of events within each frame. StartRoutine runs a routine up to its first wait, and Frames then
 * plays whole frames during which the scheduler resumes it. The later tests turn the host off,
 * destroy it or throw at awkward moments, and use RoutineScheduler::count to see that nothing
 * stays behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

class Routines : public EngineTest {
protected:
    // Created while the fixture is constructed, so the EngineTest base is already in place. The
    // reference dangles once a test destroys the object.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

Routine Steps(Host& h, int n) {
    for (int i = 0; i < n; ++i) {
        h.log.push_back("step " + std::to_string(i) + " frame " + std::to_string(Time::frameCount()));
        co_yield WaitForUpdate{};
    }
    h.log.push_back("done");
}

// KeepWaiting counts down before it compares, so Countdown(3) answers true, true, false: it holds
// the routine for two questions and lets it go at the third.
struct Countdown : CustomWait {
    int left;
    explicit Countdown(int n) : left(n) {}
    bool KeepWaiting() override { return --left > 0; }
};

}  // namespace

// The first step runs inside StartRoutine, in frame 0. Later steps fall between Update and
// LateUpdate, and the second frame ends the routine, which then leaves the scheduler.
TEST_F(Routines, RunAtOnceThenOncePerFrameAfterUpdate) {
    host.StartRoutine(Steps(host, 2));
    EXPECT_EQ(host.log, (std::vector<std::string>{"step 0 frame 0"}));
    Frames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"step 0 frame 0", "Update", "step 1 frame 1", "LateUpdate", "Update",
                                                  "done", "LateUpdate"}));
    EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, WaitForSecondsUsesGameTimeAndRealtimeIgnoresTheScale) {
    int doneGame = 0, doneReal = 0;
    // Both lambdas stay in named variables, because their routines use the captures long after the
    // calls return.
    auto game = [&]() -> Routine {
        co_yield WaitForSeconds{0.5f};
        doneGame = static_cast<int>(Time::frameCount());
    };
    auto real = [&]() -> Routine {
        co_yield WaitForSecondsRealtime{0.5f};
        doneReal = static_cast<int>(Time::frameCount());
    };
    Time::SetTimeScale(0.5f);
    host.StartRoutine(game());
    host.StartRoutine(real());
    // Enough to pass frame 61, the later of the two results. At half speed a frame adds 1/120 s of
    // game time, so 0.5 s takes 60 frames.
    Frames(80);
    EXPECT_EQ(doneReal, 31);  // frame 31 begins at 30/60 s of clock time
    EXPECT_EQ(doneGame, 61);  // at half speed it takes twice as long
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto r = [&]() -> Routine {
        host.log.push_back("before");
        co_yield WaitForEndOfFrame{};
        host.log.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_yield WaitForEndOfFrame{};
        host.log.push_back("end of frame " + std::to_string(Time::frameCount()));
    };
    // Starts the routine inside frame 1, after Update, so its first wait can end in that same
    // frame; the second wait then ends one frame later.
    MainLoop().NextFrame([&] { host.StartRoutine(r()); });
    Frames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"Update", "before", "LateUpdate", "end of frame 1", "Update",
                                                  "LateUpdate", "end of frame 2"}));
}

TEST_F(Routines, WaitUntilWaitWhileAndCustomWaitsAreAskedOncePerFrame) {
    bool flag = false;
    std::vector<std::string> got;
    auto r = [&]() -> Routine {
        co_yield WaitUntil{[&] { return flag; }};
        got.push_back("until at " + std::to_string(Time::frameCount()));
        co_yield WaitWhile{[&] { return flag; }};
        got.push_back("while at " + std::to_string(Time::frameCount()));
        co_yield std::make_shared<Countdown>(3);
        got.push_back("custom at " + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(r());
    Frames(2);
    // Set between frames: frame 3 sees true and ends WaitUntil, frame 4 sees false and ends
    // WaitWhile, and the countdown is asked in frames 5, 6 and 7.
    flag = true;
    Frames(1);
    flag = false;
    Frames(5);
    EXPECT_EQ(got, (std::vector<std::string>{"until at 3", "while at 4", "custom at 7"}));
}

TEST_F(Routines, NestedRoutinesRunToTheEndBeforeTheirParentGoesOn) {
    auto child = [&]() -> Routine {
        host.log.push_back("child start");
        co_yield WaitForUpdate{};
        host.log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        host.log.push_back("parent start");
        // The child starts at once, within StartRoutine, and the parent goes on in the frame where
        // the child ends, without losing another one.
        co_yield child();
        host.log.push_back("parent end at " + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(parent());
    // Marks the point where StartRoutine has returned, so the log shows what ran before it and
    // what ran in the frame.
    host.log.push_back("|");
    Frames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent start", "child start", "|", "Update", "child end",
                                                  "parent end at 1", "LateUpdate"}));
}

TEST_F(Routines, StopWhenTheirHostIsDisabledDeactivatedOrDestroyed) {
    // The pointer is a parameter, so the coroutine frame owns a copy, and use_count shows whether
    // that frame has been destroyed.
    auto forever = [](std::shared_ptr<int> ticks) -> Routine {
        while (true) {
            ++*ticks;
            co_yield WaitForUpdate{};
        }
    };
    auto ticks = std::make_shared<int>(0);
    host.StartRoutine(forever(ticks));
    Frames(2);
    host.SetEnabled(false);
    // Enabling the host again does not bring the routine back: one tick at the start and two
    // frames make 3, and the last two frames add none.
    host.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(*ticks, 3);
    EXPECT_EQ(ticks.use_count(), 1);  // the frame (and its copy of the pointer) is gone

    host.StartRoutine(forever(ticks));
    host.gameObject().SetActive(false);
    // Checked without playing a frame, since deactivating has to stop the routine right away.
    EXPECT_EQ(RoutineScheduler::count(), 0u);
    host.gameObject().SetActive(true);
    host.StartRoutine(forever(ticks));
    DestroyImmediate(host.gameObject());
    EXPECT_EQ(RoutineScheduler::count(), 0u);
    EXPECT_EQ(ticks.use_count(), 1);
}

TEST_F(Routines, ARoutineThatDisablesItsOwnHostStopsSafely) {
    int after = 0;
    auto r = [&]() -> Routine {
        co_yield WaitForUpdate{};
        host.SetEnabled(false);
        ++after;  // still runs: the frame goes when it next suspends
        co_yield WaitForUpdate{};
        // Would make the result 101 if the routine were resumed after its host was disabled.
        after += 100;
    };
    host.StartRoutine(r());
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, ARoutineThatDestroysItsOwnHostStopsSafely) {
    Ref<Host> ref(host);
    // The routine captures this pointer by value and does not use it after destroying the object.
    Host* h = &host;
    auto r = [h]() -> Routine {
        co_yield WaitForUpdate{};
        DestroyImmediate(h->gameObject());
        co_yield WaitForUpdate{};
    };
    host.StartRoutine(r());
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, StopRoutineStopsOnlyThatOne) {
    auto ticks = std::make_shared<int>(0);
    auto forever = [](std::shared_ptr<int> t, int by) -> Routine {
        while (true) {
            *t += by;
            co_yield WaitForUpdate{};
        }
    };
    RoutineHandle a = host.StartRoutine(forever(ticks, 1));
    host.StartRoutine(forever(ticks, 10));
    // Both routines have run once by now, giving 1 + 10. The frame then adds only the second
    // routine's 10, which makes 21.
    host.StopRoutine(a);
    Frames(1);
    EXPECT_EQ(*ticks, 21);
    EXPECT_FALSE(RoutineScheduler::IsRunning(a));
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndStopped) {
    // Has to exist before the frames run in order to catch the message logged there.
    ScopedLogCapture log;
    auto r = []() -> Routine {
        co_yield WaitForUpdate{};
        throw std::runtime_error("broken fade");
    };
    host.StartRoutine(r());
    // The exception arises in the first frame; the second shows that the loop carries on after it.
    Frames(2);
    EXPECT_TRUE(log.Contains("A routine on 'host' failed: broken fade"));
    EXPECT_EQ(RoutineScheduler::count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveHostIsAnError) {
    host.gameObject().SetActive(false);
    EXPECT_THROW(host.StartRoutine(Steps(host, 1)), InvalidOperationError);
}

namespace {

// Starts a routine in Awake, as scene components do, then may turn itself or its object off.
enum class AfterStart { Nothing, DisableSelf, DeactivateObject };

// The template argument picks what Awake does after starting the routine, so one component covers
// all three cases.
template <AfterStart then>
struct AwakeStarter : Component {
    int ticks = 0;
    Routine Tick() {
        while (true) {
            ++ticks;
            co_yield WaitForUpdate{};
        }
    }
    void Awake() override {
        // Starting comes first on purpose: the routine ticks once and is then stopped by the lines
        // below, before AddComponent has returned.
        StartRoutine(Tick());
        if (then == AfterStart::DisableSelf) SetEnabled(false);
        if (then == AfterStart::DeactivateObject) gameObject().SetActive(false);
    }
};

Routine OneFrame() { co_yield WaitForUpdate{}; }

}  // namespace

TEST_F(Routines, AwakeMayStartRoutinesThatStopIfItTurnsItsHostOff) {
    auto& a = GameObject::Create("a").AddComponent<AwakeStarter<AfterStart::Nothing>>();
    EXPECT_EQ(a.ticks, 1);
    Frames(2);
    // One tick from Awake and one for each of the two frames.
    EXPECT_EQ(a.ticks, 3);

    auto& b = GameObject::Create("b").AddComponent<AwakeStarter<AfterStart::DisableSelf>>();
    auto& c = GameObject::Create("c").AddComponent<AwakeStarter<AfterStart::DeactivateObject>>();
    EXPECT_EQ(b.ticks, 1);
    EXPECT_EQ(c.ticks, 1);
    EXPECT_EQ(RoutineScheduler::count(), 1u);  // only a's
    Frames(1);
    // b and c ticked once each in Awake, and the extra frame adds nothing.
    EXPECT_EQ(b.ticks + c.ticks, 2);
}

TEST_F(Routines, DisablingAndDestroyingHooksCannotStartRoutines) {
    struct Late : Component {
        // Points to a string in the test, because the component is gone by the time the result is
        // read.
        std::string* errors;
        explicit Late(std::string* e) : errors(e) {}
        void Try() {
            try {
                StartRoutine(OneFrame());
            } catch (const InvalidOperationError&) {
                *errors += "x";
            }
        }
        void OnDisable() override { Try(); }
        void OnDestroy() override { Try(); }
    };
    std::string errors;
    GameObject& o = GameObject::Create("late");
    o.AddComponent<Late>(&errors);
    o.SetActive(false);
    EXPECT_EQ(errors, "x");
    o.SetActive(true);
    DestroyImmediate(o);
    // Deactivating gave the first x through OnDisable. Destroying the active object calls
    // OnDisable and OnDestroy, each refused, which gives the other two.
    EXPECT_EQ(errors, "xxx");
    EXPECT_EQ(RoutineScheduler::count(), 0u);
}
