/*
 * Keeps one completion source per wait and lets go of it before settling it.
 */
#include "game/dialog/TapWait.h"

namespace Kalvo::View::DialogSystem {

Engine::Task<> TapWait::Begin() {
    _tcs = std::make_shared<Engine::TaskCompletionSource<>>();
    return _tcs->Task();
}

bool TapWait::Complete() {
    if (!_tcs) return false;
    // Emptied first, so code reacting to the result can call Begin without losing its new wait.
    auto tcs = std::move(_tcs);
    _tcs.reset();
    return tcs->TrySetResult();
}

void TapWait::Cancel() {
    if (!_tcs) return;
    auto tcs = std::move(_tcs);
    _tcs.reset();
    tcs->TrySetCanceled();
}

}  // namespace Kalvo::View::DialogSystem
