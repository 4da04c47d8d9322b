/*
 * Shows the text from the setup context in the popup's label.
 */
#include "game/ui/PopupAdWatched.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/PopupText.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupAdWatched);

void PopupAdWatched::Setup(const std::any& text) {
    // Read before the label is checked, so an unsupported context fails even without a label.
    std::string t = ContextText(text);
    if (_label) _label->SetText(std::move(t));
}

}  // namespace Kalvo::View
