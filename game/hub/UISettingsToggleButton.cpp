/*
 * Holds one on/off flag and mirrors it in two images and a text colour. A click goes through Set,
 * which raises OnStateChanged; SetWithoutNotify lets an owner load a stored value silently.
 */
#include "game/hub/UISettingsToggleButton.h"

#include "engine/ui/Button.h"

namespace Kalvo::View {

void UISettingsToggleButton::Fields(Engine::Visitor& v) {
    v("_onImage", _onImage)("_ofImage", _ofImage)("_onColor", _onColor)("_ofColor", _ofColor)(
        "_buttonText", _buttonText)("_isOn", _isOn);
}

void UISettingsToggleButton::Awake() {
    if (auto* button = gameObject().GetComponent<Engine::Button>())
        _pressed = button->onClick.Connect([this] { Set(!_isOn); });
}

void UISettingsToggleButton::Set(bool value) {
    // Flag and visuals change first, so listeners see the new state.
    SetWithoutNotify(value);
    OnStateChanged.Invoke(value);
}

void UISettingsToggleButton::SetWithoutNotify(bool value) {
    _isOn = value;
    UpdateVisuals();
}

void UISettingsToggleButton::UpdateVisuals() {
    if (_onImage) _onImage->SetActive(_isOn);
    if (_ofImage) _ofImage->SetActive(!_isOn);
    if (_buttonText) _buttonText->color = _isOn ? _onColor : _ofColor;
}

}  // namespace Kalvo::View
