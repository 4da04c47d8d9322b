/*
 * Answers with its stored option id when the button is clicked, using the button's interactable
 * state instead of a flag of its own to tell whether a tap still counts.
 */
#include "game/dialog/UIChoiceTap.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(UIChoiceTap);

void UIChoiceTap::Setup(const std::any& data) {
    const int* id = std::any_cast<int>(&data);
    if (!id) ThrowUnsupportedContext(data);
    _choiceIndex = *id;
    // OnEnable does not do this, so after a sequence a reused widget needs a new Setup to take
    // taps again.
    if (_tapButton) _tapButton->interactable = true;
}

void UIChoiceTap::Awake() {
    if (_tapButton) _click = _tapButton->onClick.Connect([this] { StartSuccess(_choiceIndex); });
}

void UIChoiceTap::OnEnable() {
    if (_text) _text->SetText(kTextTap);
    ShowFailIcon(false);
}

bool UIChoiceTap::AnswerWithoutGesture(int) {
    // A button already switched off means that a sequence has started.
    if (!IsPending() || !_tapButton || !_tapButton->interactable) return false;
    StartSuccess(_choiceIndex);
    return true;
}

void UIChoiceTap::MakeUnresponsive() {
    if (_tapButton) _tapButton->interactable = false;
}

void UIChoiceTap::OnFailStarted() { ShowFailIcon(true); }

void UIChoiceTap::ShowFailIcon(bool shown) {
    if (_tapButton && _tapButton->transform().childCount() > 0)
        _tapButton->transform().GetChild(0)->gameObject().SetActive(shown);
}

}  // namespace Kalvo::View::DialogSystem
