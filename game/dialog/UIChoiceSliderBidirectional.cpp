/*
 * Lets one drag area drive two sliders and answers with the option of the one that reaches its
 * end. A drag shows the slider of its direction and hands the event on to it; the slider's value
 * change comes back through OnValue, which starts the success sequence at 1. A release before that
 * starts the glide to 0. _done blocks drags, releases and a second answer once the choice is
 * settled, until OnEnable clears it.
 */
#include "game/dialog/UIChoiceSliderBidirectional.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/dialog/SliderGlide.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(UIChoiceSliderBidirectional);

void UIChoiceSliderBidirectional::Awake() {
    if (Engine::Image* arrow = HandleArrow(_sliderRight.get())) _restoreArrowSprite = arrow->sprite;
    if (_sliderLeft) _leftChanged = _sliderLeft->onValueChanged.Connect([this](float v) { OnValue(false, v); });
    if (_sliderRight) _rightChanged = _sliderRight->onValueChanged.Connect([this](float v) { OnValue(true, v); });
}

void UIChoiceSliderBidirectional::Setup(const std::any& data) {
    const Context* ids = std::any_cast<Context>(&data);
    if (!ids) ThrowUnsupportedContext(data);
    _leftChoiceIndex = ids->first;
    _rightChoiceIndex = ids->second;
}

void UIChoiceSliderBidirectional::SetIsDragAreaIconVisible(bool visible) {
    // Only the opacity changes: the interactable flag on the same group, which Interactable reads,
    // is untouched.
    if (_dragAreaCanvasGroup) _dragAreaCanvasGroup->alpha = visible ? 1.f : 0.f;
}

void UIChoiceSliderBidirectional::SetIsGostVisible(bool visible) {
    if (_gostObject) _gostObject->SetActive(visible);
    if (_anim) _anim->SetBool(HashIsGostOn, visible);
}

void UIChoiceSliderBidirectional::SetInteractable(bool interactable) {
    if (_dragAreaCanvasGroup) _dragAreaCanvasGroup->interactable = interactable;
}

void UIChoiceSliderBidirectional::SelectSlider(int mode) {
    // Checked before either slider is touched, so a bad mode leaves both as they were.
    if (mode < 0 || mode > 2) throw Engine::InvalidOperationError("wha: " + std::to_string(mode));
    if (_sliderLeft) _sliderLeft->gameObject().SetActive(mode == 1);
    if (_sliderRight) _sliderRight->gameObject().SetActive(mode == 2);
}

void UIChoiceSliderBidirectional::OnEnable() {
    _done = false;
    for (Engine::Slider* s : {_sliderLeft.get(), _sliderRight.get()}) {
        if (!s) continue;
        s->SetValueWithoutNotify(0);
        PlaceFill(*s);
        s->interactable = true;
    }
    SelectSlider(0);
    SetInteractable(true);
    SetIsDragAreaIconVisible(true);
    SetIsGostVisible(true);
    if (_text) _text->SetText(kTextSwipeLeftOrRight);
}

void UIChoiceSliderBidirectional::OnDisable() {
    for (Engine::Slider* s : {_sliderLeft.get(), _sliderRight.get()}) {
        // The sprite was captured from the right slider, so only that one gets it back.
        if (Engine::Image* arrow = HandleArrow(s); arrow && !_restoreArrowSprite.empty() && s == _sliderRight.get())
            arrow->sprite = _restoreArrowSprite;
        if (s && s->fillRect) s->fillRect->transform().SetLocalScale({1, 1, 1});
    }
}

void UIChoiceSliderBidirectional::OnAreaDrag_UCall(Engine::PointerEventData& e) {
    if (!Interactable() || _done) return;
    SetIsDragAreaIconVisible(false);
    SetIsGostVisible(false);
    // The sign of delta.x is read on each drag event: 3 selects mode 2, the right slider, and -3
    // selects mode 1, the left.
    SelectSlider(e.delta.x > 0 ? 2 : 1);
    Engine::Slider* active = e.delta.x > 0 ? _sliderRight.get() : _sliderLeft.get();
    if (active) active->OnDrag(e);
}

void UIChoiceSliderBidirectional::OnPointerUp_UCall(Engine::PointerEventData&) {
    if (!Interactable() || _done) return;
    // A press released without a drag also comes here and falls to the left slider, whose glide
    // from 0 stays at 0.
    Engine::Slider* active = _sliderRight && _sliderRight->gameObject().activeSelf() ? _sliderRight.get() : _sliderLeft.get();
    if (active) StartRoutine(GlideAndRestore(Engine::Ref<Engine::Slider>(active)));
}

Engine::Routine UIChoiceSliderBidirectional::GlideAndRestore(Engine::Ref<Engine::Slider> slider) {
    // Drags and releases both test this flag, so during the glide no drag is taken and no second
    // glide starts.
    SetInteractable(false);
    co_yield GlideBack(slider, _submitFailedGoBackTime);
    co_yield Engine::WaitForUpdate{};
    // The countdown or AnswerWithoutGesture may have settled the choice meanwhile; restoring now
    // would undo MakeUnresponsive.
    if (_done) co_return;
    SetIsGostVisible(true);
    SetIsDragAreaIconVisible(true);
    SetInteractable(true);
}

void UIChoiceSliderBidirectional::OnValue(bool right, float value) {
    if (Engine::Slider* s = right ? _sliderRight.get() : _sliderLeft.get()) PlaceFill(*s);
    if (_done || !Engine::Mathf::Approximately(value, 1)) return;
    _done = true;
    // With the ids (4, 7), the right slider reaching 1 answers 7 and the left one answers 4.
    StartSuccess(right ? _rightChoiceIndex : _leftChoiceIndex);
}

bool UIChoiceSliderBidirectional::AnswerWithoutGesture(int side) {
    // Side 0 names no direction, and with two options there is none to pick for it.
    if (!IsPending() || _done || side == 0) return false;
    _done = true;
    StartSuccess(side > 0 ? _rightChoiceIndex : _leftChoiceIndex);
    return true;
}

void UIChoiceSliderBidirectional::SetFailed(int result) {
    // Set first, so a slider reaching its end during the fail sequence cannot start a success.
    _done = true;
    UIChoiceGestureBase::SetFailed(result);
}

void UIChoiceSliderBidirectional::MakeUnresponsive() {
    SetInteractable(false);
    SetIsGostVisible(false);
}

}  // namespace Kalvo::View::DialogSystem
