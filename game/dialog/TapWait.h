#pragma once
// The pending tap of a line: one wait at a time, completed by the continue button, abandoned with
// the cancellation error when the caller's token is cancelled. A tap while none waits is ignored.
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Kalvo::View::DialogSystem {

class TapWait {
public:
    // Starts a new wait (dropping an older one) and answers its task.
    Engine::Task<> Begin();
    // Completes the pending wait; false when none is pending.
    bool Complete();
    // Fails the pending wait with the cancellation error and forgets it.
    void Cancel();
    void Forget() { _tcs.reset(); }
    bool IsPending() const { return _tcs != nullptr; }

private:
    std::shared_ptr<Engine::TaskCompletionSource<>> _tcs;
};

}  // namespace Kalvo::View::DialogSystem
