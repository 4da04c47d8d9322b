/*
 * Draws the hero and answers stepper presses with an animation. InitPersonPanel supplies the
 * shared state and finds the animator; afterwards UpdatePerson redraws on request, and Stepped
 * locks the stepper until UnlockAfterAnimation releases it.
 */
#include "game/customization/WardrobeUI.h"

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/WaitForAnimator.h"
#include "game/customization/SelectorLR.h"
#include "game/dialog/PersonPanel.h"
#include "game/persistence/PersonState.h"

namespace Kalvo::View::Customization {

void WardrobeUI::Fields(Engine::Visitor& v) {
    CustomizationUI::Fields(v);
    v("_pp", _pp);
}

void WardrobeUI::InitPersonPanel(std::shared_ptr<Model::PersonState> state) {
    _personState = std::move(state);
    _panelInited = true;
    Engine::Transform* parent = _pp ? _pp->transform().parent() : nullptr;
    _animPerson = parent ? parent->gameObject().GetComponent<Engine::Animator>() : nullptr;
    if (!_animPerson) throw Engine::InvalidProgramError("WardrobeUI: the person panel's parent has no animator");
    // The stepper is optional: without one the hero is still drawn, but never sways.
    if (_uiSelectorLR) _stepped = _uiSelectorLR->GetLeftOrRightButton.Connect([this](bool isRight) { Stepped(isRight); });
}

void WardrobeUI::UpdatePerson() {
    if (!_panelInited) throw Engine::InvalidOperationError("InitPersonPanel() should be called first");
    if (_pp) _pp->Setup(_personState);
}

void WardrobeUI::Stepped(bool isRight) {
    // The animator may have gone since InitPersonPanel checked it; returning before the lock keeps
    // the stepper usable.
    if (!_animPerson) return;
    _animPerson->SetTrigger(isRight ? "right" : "left");
    if (_uiSelectorLR) _uiSelectorLR->SetInputLocked(true);
    StartRoutine(UnlockAfterAnimation());
}

Engine::Routine WardrobeUI::UnlockAfterAnimation() {
    // Without an animator the wait is skipped, but the unlock below still runs.
    if (_animPerson) co_yield std::make_shared<WaitForAnimator>(*_animPerson);
    if (_uiSelectorLR) _uiSelectorLR->SetInputLocked(false);
}

}  // namespace Kalvo::View::Customization
