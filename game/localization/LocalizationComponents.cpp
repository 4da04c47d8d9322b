/*
 * Hands four component classes to the engine's ComponentRegistry, each under a string equal to its
 * class name; renaming a class does not change its registered name, because the strings are
 * written out by hand.
 */
#include "game/localization/LocalizationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/localization/UILocalizationButton.h"
#include "game/localization/UILocalizationHashKey.h"
#include "game/localization/UILocalizationText.h"
#include "game/localization/UINonLocalized.h"

namespace Kalvo::Localization {

void RegisterLocalizationComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<UILocalizationText>("UILocalizationText");
    ComponentRegistry::Register<UILocalizationHashKey>("UILocalizationHashKey");
    ComponentRegistry::Register<UINonLocalized>("UINonLocalized");
    ComponentRegistry::Register<UILocalizationButton>("UILocalizationButton");
}

}  // namespace Kalvo::Localization
