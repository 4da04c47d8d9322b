/*
 * Animates a panel by feeding its player a factor on each update of a timed transition. ShowAsync
 * and HideAsync choose the direction, then TransitionAsync sets the end time, activates the object
 * and waits. Update, OnDisable or cancellation finishes through EndTransition, which releases the
 * waiter. A finished HideAsync leaves the object active at factor 0.
 */
#include "game/ui/UITwinerPanel.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UITwinerPanel);

void UITwinerPanel::Show() {
    UIPanel::Show();
    ManualSetProgress(1);
}

void UITwinerPanel::Hide() {
    UIPanel::Hide();
    ManualSetProgress(0);
}

void UITwinerPanel::ManualSetProgress(float p) {
    // Only stores the factor; the twiners move when the player's own Update notices the change.
    if (_player) _player->SetProgress(p);
}

Engine::Task<> UITwinerPanel::ShowAsync(Engine::CancellationToken token) {
    _isReversed = false;
    return TransitionAsync(token);
}

Engine::Task<> UITwinerPanel::HideAsync(Engine::CancellationToken token) {
    _isReversed = true;
    return TransitionAsync(token);
}

void UITwinerPanel::EndTransition(bool cancelled) {
    _isTransitioning = false;
    // The members are emptied before the awaiter completes, because completion may resume a caller
    // that starts a new transition and fills them again.
    auto awaiter = std::move(_awaiter);
    _awaiter.reset();
    auto ctr = std::move(_ctr);
    _ctr.reset();
    if (!awaiter) return;
    if (cancelled) awaiter->TrySetCanceled();
    else awaiter->TrySetResult(true);
}

Engine::Task<> UITwinerPanel::TransitionAsync(Engine::CancellationToken token) {
    if (isDestroyPending()) co_return;
    // A new transition takes over: the earlier caller is released rather than left waiting.
    if (_awaiter) _awaiter->TrySetResult(true);
    _isTransitioning = true;
    auto awaiter = std::make_shared<Pending>();
    _awaiter = awaiter;
    Engine::Ref<UITwinerPanel> self(this);
    _ctr = std::make_shared<Engine::CancellationRegistration>(token.Register([self, awaiter] {
        // A token from a superseded transition touches only its own awaiter and leaves the newer
        // transition running.
        if (self && self->_awaiter == awaiter) self->EndTransition(true);
        else awaiter->TrySetCanceled();
    }));
    _timer = Engine::Time::time() + _timeTransition;
    gameObject().SetActive(true);
    co_await awaiter->Task();
}

void UITwinerPanel::Update() {
    if (!_isTransitioning) return;
    const float now = Engine::Time::time();
    // The remaining share, falling from 1 to 0. With a 1 s transition, r is 0.75 after 0.25 s: a
    // show sets 0.25, a hide 0.75. A time of 0 finishes on the first update.
    const float r = _timeTransition > 0 ? std::clamp((_timer - now) / _timeTransition, 0.f, 1.f) : 0.f;
    ManualSetProgress(_isReversed ? r : 1 - r);
    if (now >= _timer) {
        ManualSetProgress(_isReversed ? 0.f : 1.f);
        EndTransition(false);
    }
}

void UITwinerPanel::OnDisable() {
    // Nothing drives the factor while inactive; the waiter gets the pose reached so far.
    if (_isTransitioning) EndTransition(false);
}

}  // namespace Kalvo::View
