/*
 * Ties the economy's component classes to registry names. The names are written out as strings, so
 * renaming a class leaves its registered name unchanged. UICoinsViewPanel has no include of its
 * own here and arrives through the UICoinsCupsViewPanel header.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/economy/AdsButton.h"
#include "game/economy/AdsMenuButtonTimer.h"
#include "game/economy/CupTimer.h"
#include "game/economy/UICoinsCupsViewPanel.h"

namespace Kalvo::View {

void RegisterEconomyTypes() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<UICoinsViewPanel>("UICoinsViewPanel");
    ComponentRegistry::Register<UICoinsCupsViewPanel>("UICoinsCupsViewPanel");
    ComponentRegistry::Register<CupTimer>("CupTimer");
    ComponentRegistry::Register<AdsButton>("AdsButton");
    ComponentRegistry::Register<AdsMenuButtonTimer>("AdsMenuButtonTimer");
}

}  // namespace Kalvo::View
