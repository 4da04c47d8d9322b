#include "game/customization/CustomizationTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/customization/CameraPointsGarage.h"
#include "game/customization/CameraRotation.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/ColorCustomizer.h"
#include "game/customization/ExhaustCustomizer.h"
#include "game/customization/GarageCameraController.h"
#include "game/customization/GarageManager.h"
#include "game/customization/GarageScreen.h"
#include "game/customization/LoweringCustomizer.h"
#include "game/customization/WheelCustomizer.h"
#include "game/vehicles/VehicleTypes.h"

namespace Kalvo::Model::Customization {

void RegisterCustomizationTypes() {
    Engine::RegisterEngineComponents();
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<WheelCustomizer>("WheelCustomizer");
    ComponentRegistry::Register<ExhaustCustomizer>("ExhaustCustomizer");
    ComponentRegistry::Register<ColorCustomizer>("ColorCustomizer");
    ComponentRegistry::Register<LoweringCustomizer>("LoweringCustomizer");
    ComponentRegistry::Register<ColorChanger>("ColorChanger");
    ComponentRegistry::Register<Controller::CameraPointsGarage>("CameraPointsGarage");
    ComponentRegistry::Register<Controller::CameraRotation>("CameraRotation");
    ComponentRegistry::Register<Controller::GarageCameraController>("GarageCameraController");
    ComponentRegistry::Register<Controller::GarageManager>("GarageManager");
    ComponentRegistry::Register<View::Customization::GarageScreen>("GarageScreen");
    // Car models carry the vehicle parts, so whoever loads cars has those types too.
    Controller::RegisterVehicleTypes();
}

}  // namespace Kalvo::Model::Customization
