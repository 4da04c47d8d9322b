/*
 * Puts the string passed to Setup on the title's text, refuses data of another type and skips a
 * text that is not set.
 */
#include "game/dialog/InkTitlePanel.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkTitlePanel);

void InkTitlePanel::Setup(const std::any& data) {
    const auto* text = std::any_cast<std::string>(&data);
    if (!text) ThrowUnsupportedContext(data);
    if (_text) _text->SetText(*text);
}

}  // namespace Kalvo::View::DialogSystem
