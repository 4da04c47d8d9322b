/*
 * Counts free slots and queues the tasks that find none. WaitAsync takes a slot through Wait or
 * queues a waiter, which Release completes in order of arrival and a cancelled token removes.
 * Waiters exist only while the count is zero.
 */
#include "engine/async/SemaphoreSlim.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Engine {

SemaphoreSlim::SemaphoreSlim(int initialCount, int maxCount) {
    if (initialCount < 0 || maxCount <= 0 || initialCount > maxCount)
        throw ArgumentError("semaphore counts must satisfy 0 <= initial <= max and max > 0");
    _state = std::make_shared<State>(State{initialCount, maxCount, {}});
}

bool SemaphoreSlim::Wait() {
    if (_state->count == 0) return false;
    --_state->count;
    return true;
}

Task<> SemaphoreSlim::WaitAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) return FromCanceled();
    if (Wait()) return CompletedTask();
    auto waiter = std::make_shared<Waiter>();
    Task<> task = waiter->source.Task();
    _state->waiters.push_back(waiter);
    // Weak pointers, because the waiter owns the registration and a strong capture could keep it
    // alive through its own callback.
    std::weak_ptr<State> weakState = _state;
    std::weak_ptr<Waiter> weakWaiter = waiter;
    waiter->registration = token.Register([weakState, weakWaiter] {
        auto state = weakState.lock();
        auto w = weakWaiter.lock();
        if (!state || !w) return;
        std::erase(state->waiters, w);
        w->source.TrySetCanceled();
    });
    return task;
}

void SemaphoreSlim::Release(int count) {
    if (count < 1) throw ArgumentError("a semaphore is released by at least one");
    State& s = *_state;
    // Slots handed straight to waiters never count against the maximum.
    const int kept = count - static_cast<int>(std::min<std::size_t>(s.waiters.size(), static_cast<std::size_t>(count)));
    // Tested before anything changes, so a refused release has no effect. With max 2, count 0 and
    // one waiter, Release(3) keeps 2 and passes; Release(4) keeps 3 and throws.
    if (s.count + kept > s.max)
        throw InvalidOperationError("Adding the specified count to the semaphore would cause it to exceed its maximum count.");
    for (int i = 0; i < count; ++i) {
        if (!s.waiters.empty()) {
            std::shared_ptr<Waiter> w = s.waiters.front();
            s.waiters.pop_front();
            w->registration.Dispose();
            // This only posts the awaiting frames, so no woken task touches the queue inside this
            // loop.
            w->source.TrySetResult();
        } else {
            ++s.count;
        }
    }
}

}  // namespace Engine
