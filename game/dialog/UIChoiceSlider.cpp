/*
 * Turns a drag along one slider into the answer for one option. Setup stores the option id; each
 * value change is compared with the threshold, and matching it starts the base class's success
 * sequence. Update watches for a release short of the threshold, which starts the glide back.
 * _succeeded and _isFailByTimer record how the choice ended and stay set until OnEnable clears
 * them.
 */
#include "game/dialog/UIChoiceSlider.h"

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/dialog/SliderGlide.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(UIChoiceSlider);

Engine::Image* UIChoiceSlider::Arrow() const { return HandleArrow(_slider.get()); }

void UIChoiceSlider::CaptureDesign() {
    // Captured once, since a later capture could take the left arrow for the designed one. Without
    // a slider the flag stays unset, so a later call can still capture.
    if (_captured || !_slider) return;
    _captured = true;
    if (_slider->handleRect) _restoreHandleScale = _slider->handleRect->transform().localScale();
    if (Engine::Image* arrow = Arrow()) _restoreArrowSprite = arrow->sprite;
}

void UIChoiceSlider::Awake() {
    CaptureDesign();
    if (!_slider) return;
    _valueChanged = _slider->onValueChanged.Connect([this](float value) {
        if (!_slider) return;
        PlaceFill(*_slider);
        if (_succeeded || !Engine::Mathf::Approximately(value, _submitTreshold)) return;
        // Set before the sequence starts, so further value changes at the end cannot start it
        // twice.
        _succeeded = true;
        StartSuccess(_choiceIndex);
    });
}

void UIChoiceSlider::Setup(const std::any& data) {
    const int* id = std::any_cast<int>(&data);
    if (!id) ThrowUnsupportedContext(data);
    _choiceIndex = *id;
}

void UIChoiceSlider::Show() { gameObject().SetActive(true); }

void UIChoiceSlider::Hide() {
    gameObject().SetActive(false);
    _choiceIndex = -1;
}

// The engine draws no mirrored rectangles: a left slider runs from its right end to its left one,
// with the left arrow on its handle, and its text reads as it is.
bool UIChoiceSlider::IsLeftSlider() const { return _slider && _slider->minValue > _slider->maxValue; }

void UIChoiceSlider::SetIsLeftSlider(bool left) {
    // Set up before it was ever active: the designed arrow must be known before it is replaced.
    CaptureDesign();
    if (!_slider) return;
    // The value runs from 0 to 1 in both directions, so the threshold and the glide need no
    // mirrored case: a left slider rests at its maximum, 0, and ends at its minimum, 1.
    _slider->minValue = left ? 1.f : 0.f;
    _slider->maxValue = left ? 0.f : 1.f;
    if (Engine::Image* arrow = Arrow()) arrow->sprite = left && !_arrowLeftSprite.empty() ? _arrowLeftSprite : _restoreArrowSprite;
    // The silent reset skips the change handler, so the fill has to be placed by hand.
    _slider->SetValueWithoutNotify(0);
    PlaceFill(*_slider);
    // While the widget is inactive the prompt is left to OnEnable, which picks it by direction.
    if (_text && gameObject().activeInHierarchy()) _text->SetText(left ? kTextSwipeLeft : kTextSwipeRight);
}

void UIChoiceSlider::SetHint(bool on) {
    if (_gostObject) _gostObject->SetActive(on);
    if (_anim) _anim->SetBool(HashIsGostOn, on);
}

void UIChoiceSlider::OnEnable() {
    _isFailByTimer = false;
    _succeeded = false;
    _wasPressed = false;
    if (_slider) {
        _slider->SetValueWithoutNotify(0);
        PlaceFill(*_slider);
        _slider->interactable = true;
    }
    SetHint(true);
    if (_text) _text->SetText(IsLeftSlider() ? kTextSwipeLeft : kTextSwipeRight);
}

void UIChoiceSlider::OnDisable() {
    if (!_slider) return;
    if (_slider->handleRect) _slider->handleRect->transform().SetLocalScale(_restoreHandleScale);
    if (Engine::Image* arrow = Arrow(); arrow && !IsLeftSlider()) arrow->sprite = _restoreArrowSprite;
}

// The slider reports no press or release of its own: its pressed flag is watched instead.
void UIChoiceSlider::Update() {
    if (!_slider) return;
    const bool pressed = _slider->pressed();
    if (pressed && !_wasPressed) OnPointerDown_UCall();
    if (!pressed && _wasPressed) OnPointerUp_UCall();
    _wasPressed = pressed;
}

void UIChoiceSlider::OnPointerDown_UCall() {
    if (_isFailByTimer) return;
    SetHint(false);
}

void UIChoiceSlider::OnPointerUp_UCall() {
    if (_isFailByTimer || _succeeded || !_slider) return;
    // With a threshold of 1, a release at 0.6 glides back.
    if (_slider->value() < _submitTreshold) StartRoutine(GlideAndRestore());
}

Engine::Routine UIChoiceSlider::GlideAndRestore() {
    _slider->interactable = false;
    co_yield GlideBack(_slider, _submitFailedGoBackTime);
    co_yield Engine::WaitForUpdate{};
    // The choice can end during the glide, by the countdown or by AnswerWithoutGesture. Without
    // this check the slider and the hint would come back on after MakeUnresponsive had switched
    // them off.
    if (_isFailByTimer || _succeeded) co_return;
    _slider->interactable = true;
    SetHint(true);
}

bool UIChoiceSlider::AnswerWithoutGesture(int side) {
    // A left slider refuses side 1 and a right slider refuses -1; side 0 suits both.
    if (!IsPending() || _isFailByTimer || _succeeded || side == (IsLeftSlider() ? 1 : -1)) return false;
    _succeeded = true;
    StartSuccess(_choiceIndex);
    return true;
}

void UIChoiceSlider::SetFailed(int result) {
    // Set before the fail sequence, so a release during it starts no glide and a press leaves the
    // hint alone.
    _isFailByTimer = true;
    UIChoiceGestureBase::SetFailed(result);
}

void UIChoiceSlider::MakeUnresponsive() {
    if (_slider) _slider->interactable = false;
    SetHint(false);
}

void UIChoiceSlider::AfterSequence() { gameObject().SetActive(false); }

}  // namespace Kalvo::View::DialogSystem
