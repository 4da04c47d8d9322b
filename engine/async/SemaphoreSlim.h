#pragma once
// A counting semaphore for tasks: WaitAsync takes a slot or waits (first come, first served) for
// Release to hand one over. Releasing beyond the maximum is an InvalidOperationError.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Engine {

class SemaphoreSlim {
public:
    explicit SemaphoreSlim(int initialCount, int maxCount = std::numeric_limits<int>::max());
    SemaphoreSlim(const SemaphoreSlim&) = delete;
    SemaphoreSlim& operator=(const SemaphoreSlim&) = delete;

    int CurrentCount() const { return _state->count; }
    // Completes when a slot is taken; OperationCanceledError when `token` is cancelled first.
    Task<> WaitAsync(CancellationToken token = {});
    // Takes a slot now if one is free.
    bool Wait();
    void Release(int count = 1);

private:
    struct Waiter {
        TaskCompletionSource<> source;
        CancellationRegistration registration;
    };
    struct State {
        int count;
        int max;
        std::deque<std::shared_ptr<Waiter>> waiters;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine
