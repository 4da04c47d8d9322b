/*
 * Joins a button press to a waiting coroutine: Await stores a completion source and suspends on
 * it, and Answer completes it.
 */
#include "game/ui/PopupResult.h"

#include "engine/async/Delay.h"
#include "engine/core/Errors.h"

namespace Kalvo::View {

bool PopupResult::Answer(EPopupButtons button) {
    if (!_tcs) return false;
    // Emptied before completing, so IsWaiting is already false when the waiter resumes, and a
    // second press during the 300 ms finds nothing to answer.
    auto tcs = std::move(_tcs);
    _tcs.reset();
    tcs->TrySetResult(button);
    return true;
}

Engine::Task<EPopupButtons> PopupResult::Await(UIPanel& panel, Engine::CancellationToken token) {
    panel.Show();
    if (token.IsCancellationRequested()) throw Engine::OperationCanceledError();
    _tcs = std::make_shared<Engine::TaskCompletionSource<EPopupButtons>>();
    // This copy keeps the source alive after Answer has cleared the member.
    auto tcs = _tcs;
    const EPopupButtons button = co_await tcs->Task();
    co_await Engine::Delay(300);
    panel.Hide();
    co_return button;
}

}  // namespace Kalvo::View
