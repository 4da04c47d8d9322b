/*
 * Registers the store scene's components by name, so that scene data naming one of them can be
 * turned into an object of the right class.
 */
#include "game/economy/StoreTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/economy/PopupStorePurchaseSuccess.h"
#include "game/economy/StoreController.h"
#include "game/economy/StoreItemButton.h"
#include "game/economy/UIStore.h"

namespace Kalvo::View {

void RegisterStoreTypes() {
    Engine::ComponentRegistry::Register<UIStore>("UIStore");
    Engine::ComponentRegistry::Register<StoreItemButton>("StoreItemButton");
    Engine::ComponentRegistry::Register<PopupStorePurchaseSuccess>("PopupStorePurchaseSuccess");
    Engine::ComponentRegistry::Register<PopupNotEnoughCurrency>("PopupNotEnoughCurrency");
    // The controller lives in another namespace, but its registered name is bare like the rest;
    // renaming a class here does not change the string it is found by.
    Engine::ComponentRegistry::Register<Controller::StoreController>("StoreController");
}

}  // namespace Kalvo::View
