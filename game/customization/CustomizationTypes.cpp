/*
 * Registers under string names the component types that the garage, the wardrobe and their cars
 * are built from. One call covers the engine's own components, the UI, economy, store,
 * localization and vehicle types, and then the classes of this feature. The names form one flat
 * set although the classes come from several namespaces.
 */
#include "game/customization/CustomizationTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/customization/BuyAllPanel.h"
#include "game/customization/BuyNowPanel.h"
#include "game/customization/CameraPointsGarage.h"
#include "game/customization/CameraRotation.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/ColorCustomizer.h"
#include "game/customization/CustomizationSubmitButton.h"
#include "game/customization/ExhaustCustomizer.h"
#include "game/customization/GarageCameraController.h"
#include "game/customization/GarageManager.h"
#include "game/customization/GarageUI.h"
#include "game/customization/HashButton.h"
#include "game/customization/LoweringCustomizer.h"
#include "game/customization/ModificationPanel.h"
#include "game/customization/PerformanceLevelView.h"
#include "game/customization/PremiumView.h"
#include "game/customization/SelectableView.h"
#include "game/customization/SelectorLR.h"
#include "game/customization/SelectorPanel.h"
#include "game/customization/WardrobeManager.h"
#include "game/customization/WardrobeUI.h"
#include "game/customization/WheelCustomizer.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/StoreTypes.h"
#include "game/localization/LocalizationComponents.h"
#include "game/ui/UiTypes.h"
#include "game/vehicles/VehicleTypes.h"

namespace Kalvo::Model::Customization {

// The string given to Register is the class name without its namespace, so two classes of the same
// name in different namespaces would ask for the same string.
void RegisterCustomizationTypes() {
    Engine::RegisterEngineComponents();
    // The screens' popups, coin view and texts.
    View::RegisterUiTypes();
    // The buy panels and the cart work with prices and ownership, so the economy and store types
    // come along with the screens.
    View::RegisterEconomyTypes();
    View::RegisterStoreTypes();
    Localization::RegisterLocalizationComponents();
    using Engine::ComponentRegistry;
    // CarSetup collects these from the car model through their Customizer base and matches them to
    // items by ItemType. Performance items have no customizer here, since CarSetup records them
    // without applying anything.
    ComponentRegistry::Register<WheelCustomizer>("WheelCustomizer");
    ComponentRegistry::Register<ExhaustCustomizer>("ExhaustCustomizer");
    ComponentRegistry::Register<ColorCustomizer>("ColorCustomizer");
    ComponentRegistry::Register<LoweringCustomizer>("LoweringCustomizer");
    // Works only beside a ColorCustomizer on the same object; without one its painting does
    // nothing.
    ComponentRegistry::Register<ColorChanger>("ColorChanger");
    ComponentRegistry::Register<Controller::CameraPointsGarage>("CameraPointsGarage");
    // Takes its starting pose from a GarageCameraController on the same object, which it looks up
    // in Awake; without one it orbits from its authored values.
    ComponentRegistry::Register<Controller::CameraRotation>("CameraRotation");
    ComponentRegistry::Register<Controller::GarageCameraController>("GarageCameraController");
    ComponentRegistry::Register<Controller::GarageManager>("GarageManager");
    // Qualified in full because the using directive for this namespace comes further down.
    ComponentRegistry::Register<View::Customization::GarageUI>("GarageUI");
    // Car models carry the vehicle parts, so whoever loads cars has those types too.
    Controller::RegisterVehicleTypes();
    // The shared customization screen, its widgets, and the wardrobe.
    using namespace View::Customization;
    // The names from here on resolve through the using directive above. A class of the same name
    // declared in Model::Customization would hide the view class and be registered in its place.
    ComponentRegistry::Register<HashButton>("HashButton");
    ComponentRegistry::Register<HashButtonIcon>("HashButtonIcon");
    ComponentRegistry::Register<LabelHashButton>("LabelHashButton");
    ComponentRegistry::Register<SelectableView>("SelectableView");
    ComponentRegistry::Register<SelectableColoredView>("SelectableColoredView");
    ComponentRegistry::Register<SelectableLabelView>("SelectableLabelView");
    ComponentRegistry::Register<PremiumView>("PremiumView");
    ComponentRegistry::Register<SelectorPanel>("SelectorPanel");
    ComponentRegistry::Register<SelectorLR>("SelectorLR");
    ComponentRegistry::Register<CustomizationSubmitButton>("CustomizationSubmitButton");
    // Reports a single item, while BuyAllPanel below reports a list; both only raise an event, and
    // its listeners carry out the purchase.
    ComponentRegistry::Register<BuyNowPanel>("BuyNowPanel");
    ComponentRegistry::Register<BuyAllPanel>("BuyAllPanel");
    ComponentRegistry::Register<CustomizationUI>("CustomizationUI");
    ComponentRegistry::Register<WardrobeUI>("WardrobeUI");
    ComponentRegistry::Register<ModificationPanel>("ModificationPanel");
    ComponentRegistry::Register<PerformanceLevelView>("PerformanceLevelView");
    // Lives in Controller, not in the view namespace opened above, so it keeps its qualifier.
    ComponentRegistry::Register<Controller::WardrobeManager>("WardrobeManager");
}

}  // namespace Kalvo::Model::Customization
