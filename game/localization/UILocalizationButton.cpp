/*
 * Passes the Button's click on to Click and lower-cases the id on each read; with no Button on the
 * object, Awake connects nothing.
 */
#include "game/localization/UILocalizationButton.h"

#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Kalvo::Localization {


void UILocalizationButton::Awake() {
    if (auto* button = gameObject().GetComponent<Engine::Button>()) _pressed = button->onClick.Connect([this] { Click(); });
}

std::string UILocalizationButton::LangID() const {
    std::string id = _landID;
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace Kalvo::Localization
