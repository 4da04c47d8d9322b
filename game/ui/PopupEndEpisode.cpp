/*
 * Unpacks a flag and a text from the setup context, then applies them to the right button and the
 * label.
 */
#include "game/ui/PopupEndEpisode.h"

#include <tuple>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupEndEpisode);

void PopupEndEpisode::Setup(const std::any& data) {
    bool canContinue = false;
    std::string text;
    // any_cast matches the exact type only, so a pair and a tuple with the same contents need
    // separate tests.
    if (const auto* p = std::any_cast<Context>(&data)) {
        std::tie(canContinue, text) = *p;
    } else if (const auto* t = std::any_cast<std::tuple<bool, std::string>>(&data)) {
        std::tie(canContinue, text) = *t;
    } else {
        ThrowUnsupportedContext(data);
    }
    // Reached only with a supported context; otherwise the throw leaves the popup as it was.
    if (_btRight) _btRight->gameObject().SetActive(canContinue);
    if (_label) _label->SetText(std::move(text));
}

}  // namespace Kalvo::View
