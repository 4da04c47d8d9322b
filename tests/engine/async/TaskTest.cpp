/*
 * Checks the coroutine tasks together with their sources, delays, cancellation tokens, combinators
 * and frame bookkeeping. A task runs at once up to its first real suspension; after that its
 * continuations run only while frames are stepped, so tests complete a source, step frames and
 * then look at the task. Time is virtual, at 60 frames a second, which makes delays countable in
 * frames. The last tests check that suspended coroutine frames are destroyed, with their locals,
 * when nothing can resume them any more.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskFrames.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

class Tasks : public EngineTest {};

// The await binds tighter than the plus, so this adds b to the awaited value, not to the task.
Task<int> Add(Task<int> a, int b) { co_return co_await a + b; }

Task<> Throws() {
    // Suspending first makes the exception arise in a resumed coroutine, so it reaches the awaiter
    // through the task one frame later.
    co_await NextFrame();
    throw ArgumentError("bad argument");
}

// Counts live instances, to see that suspended frames release their locals.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};

Task<> WaitsWithLocal(Task<> what) {
    // Built before the wait, so the live count rises as soon as the coroutine is called and falls
    // only when its frame ends or is destroyed.
    Tracked local;
    co_await what;
}

}  // namespace

TEST_F(Tasks, StartEagerlyAndRunToTheFirstSuspension) {
    std::vector<std::string> steps;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda must
    // stay alive until the task has finished. That is why it is named here and not called as a
    // temporary.
    auto run = [&]() -> Task<> {
        steps.push_back("started");
        co_await NextFrame();
        steps.push_back("resumed");
    };
    Task<> t = run();
    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(Tasks, AnAlreadyCompletedTaskIsAwaitedWithoutSuspending) {
    // No frame is stepped: the awaited task is already complete, so the sum 40 + 2 is ready when
    // the call returns.
    Task<int> t = Add(FromResult(40), 2);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 42);
}

TEST_F(Tasks, ContinuationsNeverRunInsideSetResult) {
    TaskCompletionSource<int> source;
    std::vector<std::string> steps;
    auto waiter = [&]() -> Task<> {
        int v = co_await source.Task();
        steps.push_back("got " + std::to_string(v));
    };
    Task<> t = waiter();
    source.SetResult(7);
    steps.push_back("after SetResult");
    EXPECT_EQ(steps, (std::vector<std::string>{"after SetResult"}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"after SetResult", "got 7"}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(Tasks, AChainOfAwaitsCompletesInOneFrame) {
    TaskCompletionSource<int> source;
    Task<int> chain = Add(Add(Add(source.Task(), 1), 1), 1);
    source.SetResult(1);
    // One frame has to be enough for all three links: a continuation queued by another one runs in
    // the same frame. The value goes 1, 2, 3, 4.
    Frames(1);
    EXPECT_EQ(chain.Result(), 4);
}

TEST_F(Tasks, ExceptionsPropagateThroughCoAwait) {
    auto outer = [&]() -> Task<std::string> {
        try {
            co_await Throws();
        } catch (const ArgumentError& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return std::string("nothing");
    };
    Task<std::string> t = outer();
    Frames(2);
    EXPECT_EQ(t.Result(), "caught bad argument");
    Task<> failing = Throws();
    Frames(2);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_FALSE(failing.IsCanceled());
    EXPECT_THROW(failing.Result(), ArgumentError);
}

TEST_F(Tasks, ResultOfARunningTaskIsAnError) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.Task().Result(), InvalidOperationError);
}

TEST_F(Tasks, CompletingASourceTwiceIsAnErrorButTryIsNot) {
    TaskCompletionSource<> source;
    source.SetResult();
    // The Try form reports the refusal by its return value and leaves the first outcome in place.
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(), InvalidOperationError);
    EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
}

TEST_F(Tasks, DelayCountsGameTimeOnTheVirtualClock) {
    Task<> t = Delay(500);
    int frames = 0;
    // The limit turns a delay that never ends into a failed test instead of an endless loop.
    while (!t.IsCompleted() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 31);  // frames 1..31; the 31st begins at 30/60 s
    EXPECT_NEAR(Time::time(), 31 / 60.0, 1e-6);
}

TEST_F(Tasks, DelayWaitsLongerWhenTimeIsSlowedButRealtimeDoesNot) {
    Time::SetTimeScale(0.5f);
    Frames(1);
    Task<> game = Delay(100);
    Task<> real = DelayRealtime(100);
    // At half speed a frame adds 1/120 s of game time but 1/60 s of real time. After 7 frames that
    // is about 58 ms against 117 ms, so only the real delay of 100 ms is over; 7 more bring game
    // time to about 117 ms.
    Frames(7);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(game.IsCompleted());
    Frames(7);
    EXPECT_TRUE(game.IsCompleted());
}

TEST_F(Tasks, ACancelledDelayEndsWithOperationCanceledError) {
    CancellationTokenSource cts;
    Task<> t = Delay(10000, cts.Token());
    auto awaiting = [&]() -> Task<std::string> {
        try {
            co_await t;
        } catch (const OperationCanceledError& e) {
            co_return std::string(e.what());
        }
        co_return std::string("not cancelled");
    };
    Task<std::string> result = awaiting();
    Frames(1);
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(result.Result(), "The operation was canceled.");
    // An already cancelled token cancels at once.
    EXPECT_TRUE(Delay(10, cts.Token()).IsCanceled());
    EXPECT_TRUE(NextFrame(cts.Token()).IsCanceled());
}

TEST_F(Tasks, TokensAndRegistrations) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());

    CancellationTokenSource cts;
    // Each callback adds a different power of ten, so the total tells which of them ran.
    int calls = 0;
    // The returned registration has to be kept: letting it go out of scope unregisters the
    // callback, as the dropped one below shows.
    auto kept = cts.Token().Register([&] { ++calls; });
    {
        auto dropped = cts.Token().Register([&] { calls += 100; });
    }
    auto disposed = cts.Token().Register([&] { calls += 1000; });
    disposed.Dispose();
    cts.Cancel();
    // A second cancel is harmless and does not run the callbacks again.
    cts.Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledError);
    // Registering on a cancelled token runs at once.
    auto late = cts.Token().Register([&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

TEST_F(Tasks, LinkedSourcesCancelWithAnyParentButNotTheOtherWay) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    // A new linked source is needed because the first one is already cancelled and could not show
    // the effect of a parent.
    auto linked2 = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    b.Cancel();
    EXPECT_TRUE(linked2.Token().IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
    // Linking to a parent that is already cancelled gives a source that starts out cancelled; the
    // empty token beside it can never cancel anything.
    auto fromCancelled = CancellationTokenSource::CreateLinkedTokenSource(b.Token(), CancellationToken{});
    EXPECT_TRUE(fromCancelled.IsCancellationRequested());
}

TEST_F(Tasks, CancelAfterCancelsOnTheGameClock) {
    CancellationTokenSource cts;
    cts.CancelAfter(100);
    // 100 ms is reached in the 7th frame, which begins at 6/60 s, so 6 frames are too few and 8
    // leave one to spare.
    Frames(6);
    EXPECT_FALSE(cts.IsCancellationRequested());
    Frames(2);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskThenRethrowsTheFirstFailure) {
    TaskCompletionSource<int> a, b;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
    // The second task finishes first, yet the results below come in the order of the arguments.
    b.SetResult(2);
    Frames(1);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    Frames(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<> c, d;
    Task<> failing = WhenAll(std::vector<Task<>>{c.Task(), d.Task()});
    c.SetException(std::make_exception_ptr(IOError("disk")));
    Frames(1);
    // The failure is held back until the other task has ended too.
    EXPECT_FALSE(failing.IsCompleted());
    d.SetResult();
    Frames(1);
    EXPECT_THROW(failing.Result(), IOError);
}

TEST_F(Tasks, WhenAnyGivesTheIndexOfTheFirstToComplete) {
    TaskCompletionSource<> a, b;
    Task<std::size_t> any = WhenAny(std::vector<Task<>>{a.Task(), b.Task()});
    b.SetResult();
    Frames(1);
    EXPECT_EQ(any.Result(), 1u);
    // The completed task at index 1 wins at once, so the result can be read without stepping a
    // frame.
    EXPECT_EQ(WhenAny(Delay(1000), CompletedTask()).Result(), 1u);
}

TEST_F(Tasks, FireAndForgetLogsWhatEscapesButNotCancellation) {
    ScopedLogCapture log;
    FireAndForget(Throws(), "The intro");
    CancellationTokenSource cts;
    FireAndForget(Delay(1000, cts.Token()));
    // This task ends by cancellation, which is not logged; the one line expected below comes from
    // the failure.
    cts.Cancel();
    Frames(3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "The intro failed: bad argument");
}

TEST_F(Tasks, AnAbandonedSourceDestroysTheFramesWaitingForIt) {
    const std::size_t before = TaskFrames::count();
    Task<> waiting;
    {
        TaskCompletionSource<> source;
        waiting = WaitsWithLocal(source.Task());
        EXPECT_EQ(Tracked::alive, 1);
        EXPECT_EQ(TaskFrames::count(), before + 1);
    }
    // Destroying the source leaves nothing that could resume the waiter; its frame is gone after
    // the next engine frame, and the handle reads as cancelled.
    Frames(1);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(TaskFrames::count(), before);
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(Tasks, ResetDestroysSuspendedFramesOnce) {
    TaskCompletionSource<> never;
    Task<> a = WaitsWithLocal(never.Task());
    Task<> b = WaitsWithLocal(Delay(100000));
    // This one waits on the first task, so tearing that one down could reach it by a second path.
    // A frame destroyed twice would bring the live count below zero.
    Task<> c = WaitsWithLocal(a);
    EXPECT_EQ(Tracked::alive, 3);
    Engine::Reset();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(TaskFrames::count(), 0u);
}
