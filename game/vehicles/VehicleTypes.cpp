#include "game/vehicles/VehicleTypes.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/vehicles/BodyControl.h"
#include "game/vehicles/ButtonController.h"
#include "game/vehicles/CarDummyController.h"
#include "game/vehicles/CarTurner.h"
#include "game/vehicles/CardAdder.h"
#include "game/vehicles/Clock.h"
#include "game/vehicles/ClocksController.h"
#include "game/vehicles/Dashboard.h"
#include "game/vehicles/DoorController.h"
#include "game/vehicles/EmptyPositions.h"
#include "game/vehicles/FlamesController.h"
#include "game/vehicles/Indicator.h"
#include "game/vehicles/IntersectionsController.h"
#include "game/vehicles/LightBlinker.h"
#include "game/vehicles/LightController.h"
#include "game/vehicles/PathMover.h"
#include "game/vehicles/RoadSticker.h"
#include "game/vehicles/TrafficLight.h"
#include "game/vehicles/TrafficLightController.h"
#include "game/vehicles/WheelDriver.h"
#include "game/vehicles/WheelSpinner.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

namespace {

// A float field of a component as an animated property; a missing component drops writes.
#define KALVO_ANIMATED(C, name, get, set)                                              \
    Engine::AnimatedProperties::Register(#C "." name,                                  \
        {[](Engine::GameObject& go, float v) { if (C* c = go.GetComponent<C>()) set; }, \
         [](Engine::GameObject& go) -> float { C* c = go.GetComponent<C>(); return c ? static_cast<float>(get) : 0.f; }})
#define KALVO_FLOAT(C, field) KALVO_ANIMATED(C, #field, c->field, c->field = v)
#define KALVO_BOOL(C, field) KALVO_ANIMATED(C, #field, c->field, c->field = v > 0.5f)

void RegisterAnimatedFields() {
    using R = CarDummyController;
    KALVO_FLOAT(R, _steer);
    KALVO_FLOAT(R, _driftAngle);
    KALVO_FLOAT(R, _damping);
    KALVO_FLOAT(R, _aditionalSpin);
    KALVO_FLOAT(R, _breakFactorF);
    KALVO_FLOAT(R, _breakFactorR);
    KALVO_FLOAT(R, _bodyOffsets.front);
    KALVO_FLOAT(R, _bodyOffsets.rear);
    KALVO_FLOAT(R, _bodyOffsets.left);
    KALVO_FLOAT(R, _bodyOffsets.right);
    KALVO_FLOAT(R, _bodyOffsets.center);
    KALVO_FLOAT(R, _door_fl);
    KALVO_FLOAT(R, _door_fr);
    KALVO_FLOAT(R, _door_rl);
    KALVO_FLOAT(R, _door_rr);
    KALVO_FLOAT(R, _door_hood);
    KALVO_FLOAT(R, _door_trunk);
    KALVO_BOOL(R, _light_head);
    KALVO_BOOL(R, _light_head_low);
    KALVO_BOOL(R, _light_brakes);
    KALVO_BOOL(R, _light_signal_l);
    KALVO_BOOL(R, _light_signal_r);
    KALVO_BOOL(R, _light_fog);
    KALVO_BOOL(R, _light_rear);
    KALVO_BOOL(R, _light_tail);
    KALVO_BOOL(R, _light_day);
    KALVO_BOOL(R, _light_special);
    KALVO_FLOAT(R, _nitro_button_press);
    KALVO_BOOL(R, _roadStickerEnabled);
    KALVO_BOOL(R, _bodyControlEnabled);
    KALVO_BOOL(R, _doorControllerEnabled);
    KALVO_BOOL(R, _lightControllerEnabled);
    KALVO_BOOL(R, _flamesEnabled);
    KALVO_FLOAT(R, _dashboardData.speed);
    KALVO_FLOAT(R, _dashboardData.rpm);
    KALVO_FLOAT(R, _dashboardData.gear);
    KALVO_FLOAT(R, _dashboardData.fuel);
    KALVO_FLOAT(R, _dashboardData.water);
    KALVO_FLOAT(R, _dashboardData.battery);
    KALVO_FLOAT(R, _dashboardData.clock);
    KALVO_FLOAT(R, _dashboardData.distance);
    // Setting the distance moves the object there.
    KALVO_ANIMATED(PathMover, "_distance", c->Distance(), c->Distance(v));
    KALVO_ANIMATED(TrafficLightController, "Red", c->Red(), c->Red(v > 0.5f));
    KALVO_ANIMATED(TrafficLightController, "Yellow", c->Yellow(), c->Yellow(v > 0.5f));
    KALVO_ANIMATED(TrafficLightController, "Green", c->Green(), c->Green(v > 0.5f));
}

#undef KALVO_BOOL
#undef KALVO_FLOAT
#undef KALVO_ANIMATED

}  // namespace

void RegisterVehicleTypes() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<CarDummyController>("CarDummyController");
    ComponentRegistry::Register<EmptyPositions>("EmptyPositions");
    ComponentRegistry::Register<Wheels>("Wheels");
    ComponentRegistry::Register<WheelSpinner>("WheelSpinner");
    ComponentRegistry::Register<WheelDriver>("WheelDriver");
    ComponentRegistry::Register<CarTurner>("CarTurner");
    ComponentRegistry::Register<BodyControl>("BodyControl");
    ComponentRegistry::Register<RoadSticker>("RoadSticker");
    ComponentRegistry::Register<DoorController>("DoorController");
    ComponentRegistry::Register<LightController>("LightController");
    ComponentRegistry::Register<LightBlinker>("LightBlinker");
    ComponentRegistry::Register<FlamesController>("FlamesController");
    ComponentRegistry::Register<ButtonController>("ButtonController");
    ComponentRegistry::Register<CardAdder>("CardAdder");
    ComponentRegistry::Register<PathMover>("PathMover");
    ComponentRegistry::Register<Dashboard>("Dashboard");
    ComponentRegistry::Register<IndicatorArrow>("IndicatorArrow");
    ComponentRegistry::Register<IndicatorSpeedArrow>("IndicatorSpeedArrow");
    ComponentRegistry::Register<IndicatorFillScale>("IndicatorFillScale");
    ComponentRegistry::Register<IndicatorMovingArrow>("IndicatorMovingArrow");
    ComponentRegistry::Register<IndicatorNumber>("IndicatorNumber");
    ComponentRegistry::Register<IndicatorSpeedNumber>("IndicatorSpeedNumber");
    ComponentRegistry::Register<IndicatorChar>("IndicatorChar");
    ComponentRegistry::Register<IndicatorSwitch>("IndicatorSwitch");
    ComponentRegistry::Register<IndicatorClockArrows>("IndicatorClockArrows");
    ComponentRegistry::Register<IndicatorClockText>("IndicatorClockText");
    ComponentRegistry::Register<IndicatorOdometer>("IndicatorOdometer");
    ComponentRegistry::Register<TrafficLight>("TrafficLight");
    ComponentRegistry::Register<TrafficLightController>("TrafficLightController");
    ComponentRegistry::Register<IntersectionsController>("IntersectionsController");
    ComponentRegistry::Register<ClockLCD>("ClockLCD");
    ComponentRegistry::Register<ClockMechanical>("ClockMechanical");
    ComponentRegistry::Register<ClocksController>("ClocksController");
    RegisterAnimatedFields();
}

}  // namespace Kalvo::Controller
