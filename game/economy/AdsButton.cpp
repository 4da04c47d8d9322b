/*
 * Shows a coin reward on a button and passes its clicks on, with Setup deciding the availability
 * that later calls to SetInteractible depend on.
 */
#include "game/economy/AdsButton.h"

#include <string>

namespace Kalvo::View {

void AdsButton::Fields(Engine::Visitor& v) {
    UIPanel::Fields(v);
    v("_label", _label)("_button", _button)("_text", _text)("_adAvailable", _adAvailable);
}

void AdsButton::Awake() {
    if (_button) _pressed = _button->onClick.Connect([this] { OnClicked.Invoke(); });
}

void AdsButton::Setup(bool available, int coins) {
    _adAvailable = available;
    if (_button) _button->interactable = available;
    if (_text) _text->SetActive(available);
    // For 50 coins the label starts with "+50"; without an advert it keeps its old text.
    if (available && _label) _label->SetText("+" + std::to_string(coins) + " <sprite name=\"coin\" color=#ffffff>");
}

void AdsButton::SetInteractible(bool on) {
    if (_adAvailable && _button) _button->interactable = on;
}

}  // namespace Kalvo::View
