/*
 * Fills two tables by name: the component registry, with the types themselves, and the animated
 * properties, with float getters and setters for chosen fields. RegisterVehicleTypes is the way in
 * and calls RegisterAnimatedFields last. No component is touched at registration: the captureless
 * lambdas receive an object when a property is used, look up its component then, and keep no
 * pointer to it. A new component needs a line in the first list, and a field that timelines should
 * reach needs one in the second.
 */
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
#include "game/vehicles/NitroTank.h"
#include "game/vehicles/NitroTanksController.h"
#include "game/vehicles/PathMover.h"
#include "game/vehicles/RoadSticker.h"
#include "game/vehicles/TrafficLight.h"
#include "game/vehicles/TrafficLightController.h"
#include "game/vehicles/UIDriveWheelRotator.h"
#include "game/vehicles/WheelDriver.h"
#include "game/vehicles/WheelSpinner.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

namespace {

// A float field of a component as an animated property named "Type.field" (so C must be the
// type's own name, not an alias); a missing component drops writes.
#define KALVO_ANIMATED(C, name, get, set)                                              \
    Engine::AnimatedProperties::Register(#C "." name,                                  \
        {[](Engine::GameObject& go, float v) { if (C* c = go.GetComponent<C>()) set; }, \
         [](Engine::GameObject& go) -> float { C* c = go.GetComponent<C>(); return c ? static_cast<float>(get) : 0.f; }})
// The field text serves as both the property name and the member access, so renaming a member also
// renames its property. c and v are the lambdas' own names, which the expressions passed in must
// use.
#define KALVO_FLOAT(C, field) KALVO_ANIMATED(C, #field, c->field, c->field = v)
// Animated values are floats, so a flag turns on above one half: 0.5 stores false and 0.6 stores
// true. Reading gives 1 or 0.
#define KALVO_BOOL(C, field) KALVO_ANIMATED(C, #field, c->field, c->field = v > 0.5f)

// The type name is pasted in front, so the first line registers "CarDummyController._steer". Float
// writes store the value as it comes, with no clamping here.
void RegisterAnimatedFields() {
    KALVO_FLOAT(CarDummyController, _steer);
    KALVO_FLOAT(CarDummyController, _driftAngle);
    KALVO_FLOAT(CarDummyController, _damping);
    KALVO_FLOAT(CarDummyController, _aditionalSpin);
    KALVO_FLOAT(CarDummyController, _breakFactorF);
    KALVO_FLOAT(CarDummyController, _breakFactorR);
    // A nested member works too, since its whole text is stringized: this one is named
    // "CarDummyController._bodyOffsets.front".
    KALVO_FLOAT(CarDummyController, _bodyOffsets.front);
    KALVO_FLOAT(CarDummyController, _bodyOffsets.rear);
    KALVO_FLOAT(CarDummyController, _bodyOffsets.left);
    KALVO_FLOAT(CarDummyController, _bodyOffsets.right);
    KALVO_FLOAT(CarDummyController, _bodyOffsets.center);
    KALVO_FLOAT(CarDummyController, _door_fl);
    KALVO_FLOAT(CarDummyController, _door_fr);
    KALVO_FLOAT(CarDummyController, _door_rl);
    KALVO_FLOAT(CarDummyController, _door_rr);
    KALVO_FLOAT(CarDummyController, _door_hood);
    KALVO_FLOAT(CarDummyController, _door_trunk);
    // From here the light switches use the flag form, so a curve running from 0 to 1 flips the
    // light as it passes 0.5 instead of fading it.
    KALVO_BOOL(CarDummyController, _light_head);
    KALVO_BOOL(CarDummyController, _light_head_low);
    KALVO_BOOL(CarDummyController, _light_brakes);
    KALVO_BOOL(CarDummyController, _light_signal_l);
    KALVO_BOOL(CarDummyController, _light_signal_r);
    KALVO_BOOL(CarDummyController, _light_fog);
    KALVO_BOOL(CarDummyController, _light_rear);
    KALVO_BOOL(CarDummyController, _light_tail);
    KALVO_BOOL(CarDummyController, _light_day);
    KALVO_BOOL(CarDummyController, _light_special);
    KALVO_FLOAT(CarDummyController, _nitro_button_press);
    KALVO_BOOL(CarDummyController, _roadStickerEnabled);
    KALVO_BOOL(CarDummyController, _bodyControlEnabled);
    KALVO_BOOL(CarDummyController, _doorControllerEnabled);
    KALVO_BOOL(CarDummyController, _lightControllerEnabled);
    KALVO_BOOL(CarDummyController, _flamesEnabled);
    // The getter casts to float and the setter assigns a float, so a field of another arithmetic
    // type would convert on the way in, losing any fraction if it is an integer.
    KALVO_FLOAT(CarDummyController, _dashboardData.speed);
    KALVO_FLOAT(CarDummyController, _dashboardData.rpm);
    KALVO_FLOAT(CarDummyController, _dashboardData.gear);
    KALVO_FLOAT(CarDummyController, _dashboardData.fuel);
    KALVO_FLOAT(CarDummyController, _dashboardData.water);
    KALVO_FLOAT(CarDummyController, _dashboardData.battery);
    KALVO_FLOAT(CarDummyController, _dashboardData.clock);
    KALVO_FLOAT(CarDummyController, _dashboardData.distance);
    // Writing these two stores a number; the valves turn when the controller's LateUpdate hands it
    // on. NitroTank has no animated property of its own here.
    KALVO_FLOAT(NitroTanksController, _tankA_rot);
    KALVO_FLOAT(NitroTanksController, _tankB_rot);
    // Setting the distance moves the object there.
    KALVO_ANIMATED(PathMover, "_distance", c->Distance(), c->Distance(v));
    // These go through the setters, because storing the flag alone would not relight the heads.
    // Each write applies at once: going from red to green by clearing Red first passes through an
    // empty mask, which shows no lamp on axis 0 and red on axis 1.
    KALVO_ANIMATED(TrafficLightController, "Red", c->Red(), c->Red(v > 0.5f));
    KALVO_ANIMATED(TrafficLightController, "Yellow", c->Yellow(), c->Yellow(v > 0.5f));
    KALVO_ANIMATED(TrafficLightController, "Green", c->Green(), c->Green(v > 0.5f));
}

#undef KALVO_BOOL
#undef KALVO_FLOAT
#undef KALVO_ANIMATED

}  // namespace

// The names here are written out apart from the type, so renaming a class leaves its registered
// name unless the string is changed as well; the animated property names follow the class.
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
    ComponentRegistry::Register<NitroTank>("NitroTank");
    ComponentRegistry::Register<NitroTanksController>("NitroTanksController");
    ComponentRegistry::Register<UIDriveWheelRotator>("UIDriveWheelRotator");
    ComponentRegistry::Register<PathMover>("PathMover");
    ComponentRegistry::Register<Dashboard>("Dashboard");
    // The indicator variants are registered one by one under their own names; a general Indicator
    // is not.
    ComponentRegistry::Register<IndicatorArrow>("IndicatorArrow");
    ComponentRegistry::Register<IndicatorSpeedArrow>("IndicatorSpeedArrow");
    ComponentRegistry::Register<IndicatorFillScale>("IndicatorFillScale");
    ComponentRegistry::Register<IndicatorFill>("IndicatorFill");
    ComponentRegistry::Register<IndicatorSpeedFill>("IndicatorSpeedFill");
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
