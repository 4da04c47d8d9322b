/*
 * Builds the three waits on one helper that races a main-loop callback against the token. The
 * callback handed to the loop owns the shared PendingDelay, while the token's callback sees it
 * only weakly.
 */
#include "engine/async/Delay.h"

#include <memory>

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/Loop.h"

namespace Engine {

namespace {

// Shared by the timer and the cancellation callback; whichever comes first wins.
struct PendingDelay {
    TaskCompletionSource<> source;
    CancellationRegistration registration;
    std::uint64_t timer = 0;
};

Task<> Schedule(double seconds, bool realtime, bool nextFrame, const CancellationToken& token) {
    // Comes before the zero-length shortcut, so a cancelled token wins even for Delay(0).
    if (token.IsCancellationRequested()) return FromCanceled();
    if (!nextFrame && seconds <= 0) return CompletedTask();
    auto pending = std::make_shared<PendingDelay>();
    Task<> task = pending->source.Task();
    std::weak_ptr<PendingDelay> weak = pending;
    auto finish = [pending]() mutable {
        // Unregisters first, so a later cancellation no longer reaches this finished wait.
        pending->registration.Dispose();
        pending->source.TrySetResult();
        pending.reset();
    };
    if (nextFrame) MainLoop().NextFrame(std::move(finish));
    else pending->timer = MainLoop().AddTimer(seconds, realtime, std::move(finish));
    pending->registration = token.Register([weak] {
        auto p = weak.lock();
        if (!p) return;
        // Keep the state alive past the timer's release of it.
        auto keep = p;
        // A NextFrame wait has timer 0 and cannot be withdrawn: its callback still runs next
        // frame, after the task was cancelled.
        if (p->timer) MainLoop().CancelTimer(p->timer);
        p->source.TrySetCanceled();
    });
    return task;
}

}  // namespace

// Dividing by 1000.0 keeps fractions: 250 becomes 0.25 seconds, where integer division would give
// 0.
Task<> Delay(int milliseconds, CancellationToken token) { return Schedule(milliseconds / 1000.0, false, false, token); }

Task<> DelayRealtime(int milliseconds, CancellationToken token) {
    return Schedule(milliseconds / 1000.0, true, false, token);
}

Task<> NextFrame(CancellationToken token) { return Schedule(0, false, true, token); }

}  // namespace Engine
