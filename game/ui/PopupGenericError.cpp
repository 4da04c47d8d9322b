/*
 * Fills the label with a heading and the given message, and switches between two answer buttons
 * and a single close button.
 */
#include "game/ui/PopupGenericError.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/PopupText.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupGenericError);

void PopupGenericError::Setup(const std::any& text) {
    std::string t = "<color=#C34A84>ERROR!</color><br><br>" + ContextText(text);
    if (_label) _label->SetText(std::move(t));
}

void PopupGenericError::OfferRestartOrQuit(bool value) {
    // With true the close button is inactive, so the Escape handler in PopupPanel does nothing and
    // the player must choose left or right.
    if (_btLeft) _btLeft->gameObject().SetActive(value);
    if (_btRight) _btRight->gameObject().SetActive(value);
    if (_btClose) _btClose->gameObject().SetActive(!value);
}

}  // namespace Kalvo::View
