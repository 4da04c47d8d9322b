#pragma once
// The car rig of a cinematic scene: an empty carrier whose fields timelines animate (steering,
// drift, wheel spin, brakes, body offsets, doors, lights, dashboard) and which takes any car
// model at run time, pushing those values into the model's part controllers every frame.
#include <functional>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/BodyControl.h"
#include "game/vehicles/Dashboard.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

class ButtonController;
class CarTurner;
class DoorController;
class EmptyPositions;
class FlamesController;
class LightController;
class RoadSticker;
class WheelDriver;

class CarDummyController final : public Engine::Component {
public:
    // Animated fields: timelines write them, the rig only reads them.
    float _steer = 0;
    float _driftAngle = 0;
    float _damping = 0;
    float _aditionalSpin = 0;
    float _breakFactorF = 0, _breakFactorR = 0;
    BodyControl::ControlOffsets _bodyOffsets;
    float _door_fl = 0, _door_fr = 0, _door_rl = 0, _door_rr = 0, _door_hood = 0, _door_trunk = 0;
    bool _light_head = false, _light_head_low = true, _light_brakes = false, _light_signal_l = false,
         _light_signal_r = false, _light_fog = false, _light_rear = false, _light_tail = true, _light_day = true,
         _light_special = false;
    float _nitro_button_press = 0;
    bool _roadStickerEnabled = false, _bodyControlEnabled = false, _doorControllerEnabled = false,
         _lightControllerEnabled = false, _flamesEnabled = false;
    Dashboard::DashboardData _dashboardData;

    Engine::Ref<EmptyPositions> _dummyEmptyPositions;
    Engine::Ref<Engine::Transform> _tireSmoke, _tireDust;

    // Raised after a model has been loaded.
    Engine::Event<Engine::GameObject&> OnCarSet;

    // Loads `car` (nullptr: none) as the rig's model, destroying the one it held.
    void SetCar(Engine::GameObject* car);
    void SetCar(Engine::GameObject& car) { SetCar(&car); }
    void DestroyCar();
    Engine::GameObject* Car() const { return _car.get(); }
    bool carSet() const { return _carSet; }
    // The loaded car's four wheels.
    const Wheels::WheelTransforms* WheelsXs() const;

    float Steer() const { return _steer; }
    void Steer(float v);
    float DriftAngle() const { return _driftAngle; }
    void DriftAngle(float v) { _driftAngle = v; }
    float Damping() const { return _damping; }
    void Damping(float v) { _damping = v; }
    bool RoadStickerEnabled() const { return _roadStickerEnabled; }
    void RoadStickerEnabled(bool v) { _roadStickerEnabled = v; }
    bool BodyControlEnabled() const { return _bodyControlEnabled; }
    void BodyControlEnabled(bool v) { _bodyControlEnabled = v; }
    bool DoorControlEnabled() const { return _doorControllerEnabled; }
    void DoorControlEnabled(bool v) { _doorControllerEnabled = v; }
    bool LightControlEnabled() const { return _lightControllerEnabled; }
    void LightControlEnabled(bool v) { _lightControllerEnabled = v; }
    bool FlamesEnabled() const { return _flamesEnabled; }
    void FlamesEnabled(bool v) { _flamesEnabled = v; }

    // A model authored under the rig is loaded at start, until another one is set.
    void Start() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    // The enabled state of a part follows its flag only when the flag changed since last applied.
    static void Follow(Engine::Component* part, bool flag, bool& prev);

    Engine::Ref<Engine::GameObject> _car;
    Engine::Ref<EmptyPositions> _carsEmptyPostions;
    Engine::Ref<BodyControl> _bodyControl;
    Engine::Ref<RoadSticker> _roadSticker;
    Engine::Ref<WheelDriver> _wheelDriver;
    Engine::Ref<DoorController> _doorController;
    Engine::Ref<LightController> _lightController;
    Engine::Ref<FlamesController> _nitroController;
    Engine::Ref<ButtonController> _buttonController;
    Engine::Ref<CarTurner> carTrnr;
    Engine::Ref<Dashboard> _dashboard;
    bool _carSet = false;
    bool _prevRSE = false, _prevBCE = false, _prevDCE = false, _prevLCE = false, _prevFE = false;
};

// The step an attachment runs for the car it follows: on a rig, each time the rig loads a car
// (the returned connection keeps it subscribed); on a car model itself, once at once.
Engine::Connection FollowLoadedCar(Engine::Component& attachment, std::function<void(Engine::GameObject&)> carUpdated);

}  // namespace Kalvo::Controller
