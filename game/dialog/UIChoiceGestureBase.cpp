/*
 * Runs the ending of a gesture widget: GetResultAsync leaves a result pending, SetFailed or
 * StartSuccess plays one shared sequence, and that sequence answers through SetResult after the
 * animation.
 */
#include "game/dialog/UIChoiceGestureBase.h"

#include <utility>

#include "game/core/WaitForAnimator.h"

namespace Kalvo::View::DialogSystem {

Engine::Task<int> UIChoiceGestureBase::GetResultAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // A second call replaces the pending source, and the earlier task is no longer answered from
    // here.
    _tcs = std::make_shared<Engine::TaskCompletionSource<int>>();
    return _tcs->Task();
}

void UIChoiceGestureBase::SetResult(int result) {
    if (auto tcs = std::exchange(_tcs, nullptr)) tcs->TrySetResult(result);
}

void UIChoiceGestureBase::SetFailed(int result) { StartRoutine(Sequence(false, result)); }

void UIChoiceGestureBase::StartSuccess(int result) { StartRoutine(Sequence(true, result)); }

Engine::Routine UIChoiceGestureBase::Sequence(bool success, int result) {
    // Raised before the animation, so listeners hear of the success while it has yet to play.
    if (success) TriggerSucces();
    MakeUnresponsive();
    if (!success) OnFailStarted();
    if (_text) _text->SetText(success ? kTextSuccess : kTextFail);
    if (Engine::Animator* anim = _anim.get()) {
        anim->SetTrigger(success ? HashOnSuccess : HashOnFail);
        co_yield std::make_shared<WaitForAnimator>(*anim);
    } else {
        // Without an animator the answer still waits one frame.
        co_yield Engine::WaitForUpdate{};
    }
    // Answer first: a widget that switches itself off ends this routine with it.
    SetResult(result);
    AfterSequence();
}

}  // namespace Kalvo::View::DialogSystem
