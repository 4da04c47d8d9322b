/*
 * Plays a panel's show or hide through animator triggers and lets the caller await the end.
 * AnimateAsync activates the object, starts the Animate routine and waits on a semaphore that
 * starts at zero; the routine releases it when the animation is over, or EndWait does when the
 * token is cancelled or the panel is disabled or destroyed.
 */
#include "game/ui/AnimatorUIPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"
#include "game/core/Const.h"
#include "game/core/WaitForAnimator.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(AnimatorUIPanel);

void AnimatorUIPanel::Fields(Engine::Visitor& v) { v("_anim", _anim); }

void AnimatorUIPanel::Awake() {
    if (!_anim) _anim = gameObject().GetComponent<Engine::Animator>();
    if (_anim) _anim->keepAnimatorStateOnDisable = true;
}

void AnimatorUIPanel::SetTargetAnimator(Engine::Animator* anim) {
    _anim = anim;
    if (_anim) _anim->keepAnimatorStateOnDisable = true;
}

Engine::Task<> AnimatorUIPanel::ShowAsync(Engine::CancellationToken token) { return AnimateAsync(true, token); }
Engine::Task<> AnimatorUIPanel::HideAsync(Engine::CancellationToken token) { return AnimateAsync(false, token); }

Engine::Routine AnimatorUIPanel::Animate(bool show, std::shared_ptr<Engine::SemaphoreSlim> semaphore) {
    _isAnimating = true;
    if (show) OnWillShow();
    else OnWillHide();
    if (Engine::Animator* anim = _anim.get()) {
        anim->SetTrigger(show ? Const::UIPanel::ShowHash : Const::UIPanel::HideHash);
        co_yield std::make_shared<WaitForAnimator>(*anim);
    } else {
        // A panel without an animator still lets one update pass before it completes.
        co_yield Engine::WaitForUpdate{};
    }
    // Cleared before the release, so a waiter going straight on to the opposite animation is not
    // turned away as still animating.
    _isAnimating = false;
    semaphore->Release();
    if (show) Show();
    else Hide();
}

void AnimatorUIPanel::EndWait() {
    // Only a running animation owes the waiter its release.
    if (!_isAnimating) return;
    // Clearing the flag first makes a second call, as from OnDisable and then OnDestroy, release
    // nothing. Show or Hide is not reached after this.
    _isAnimating = false;
    StopAllRoutines();
    _semaphore->Release();
}

Engine::Task<> AnimatorUIPanel::AnimateAsync(bool show, Engine::CancellationToken token) {
    if (isDestroyPending() || token.IsCancellationRequested()) co_return;
    // A request during a running animation is dropped, not queued: its task completes at once.
    if (_isAnimating) {
        CLog::Info("panel is in 'showing' transition", "purple");
        co_return;
    }
    gameObject().SetActive(true);
    auto semaphore = _semaphore;
    StartRoutine(Animate(show, semaphore));
    Engine::CancellationRegistration registration = token.Register([self = Engine::Ref<AnimatorUIPanel>(this)] {
        if (self) self->EndWait();
    });
    co_await semaphore->WaitAsync();
}

void AnimatorUIPanel::OnDisable() {
    // A deactivated panel stops its routine; the waiter must not wait forever for it.
    EndWait();
}

void AnimatorUIPanel::OnDestroy() { EndWait(); }

}  // namespace Kalvo::View
