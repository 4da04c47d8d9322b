/*
 * Holds one car model at a time and feeds it the rig's animated values. SetCar looks up the
 * model's part controllers, prepares them and then raises OnCarSet, which is how attachments
 * subscribed through FollowLoadedCar learn of the new car. From then on LateUpdate first brings
 * the parts' enabled states in line with the flags and then hands over doors and lights. Parts a
 * model lacks are skipped, so simple models work too.
 */
#include "game/vehicles/CarDummyController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "game/core/TransformExtenssions.h"
#include "game/vehicles/ButtonController.h"
#include "game/vehicles/CarTurner.h"
#include "game/vehicles/DoorController.h"
#include "game/vehicles/EmptyPositions.h"
#include "game/vehicles/FlamesController.h"
#include "game/vehicles/LightController.h"
#include "game/vehicles/RoadSticker.h"
#include "game/vehicles/WheelDriver.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

// The rig is looked for first, on the attachment's own object. Subscribing does not replay a car
// that is already loaded. With no rig, EmptyPositions marks the object as a car model and the step
// runs right here; with neither, nothing runs and the connection returned is empty.
Engine::Connection FollowLoadedCar(Engine::Component& attachment, std::function<void(Engine::GameObject&)> carUpdated) {
    if (auto* rig = attachment.GetComponent<CarDummyController>()) return rig->OnCarSet.Connect(std::move(carUpdated));
    if (attachment.GetComponent<EmptyPositions>()) carUpdated(attachment.gameObject());
    return {};
}

// Only this setter clamps; a timeline writing _steer directly bypasses it, and CarTurner::Steer
// then limits the value, so 1.5 still steers as 1.
void CarDummyController::Steer(float v) { _steer = Engine::Mathf::Clamp(v, -1.f, 1.f); }

void CarDummyController::DestroyCar() {
    if (_car) Engine::Destroy(*_car);
    _car = nullptr;
    // Stops LateUpdate from pushing values until another car is set.
    _carSet = false;
}

void CarDummyController::SetCar(Engine::GameObject* car) {
    // Setting the car already held does not destroy it: its parts are looked up again and OnCarSet
    // is raised once more. Passing nullptr only removes the old car and raises nothing.
    if (_car && _car.get() != car) DestroyCar();
    if (!car) {
        _carSet = false;
        return;
    }
    _car = car;
    _carsEmptyPostions = car->GetComponent<EmptyPositions>();
    Extenssions::Reset(&car->transform(), &transform());
    carTrnr = car->GetComponent<CarTurner>();
    _bodyControl = car->GetComponent<BodyControl>();
    _roadSticker = car->GetComponent<RoadSticker>();
    _wheelDriver = car->GetComponent<WheelDriver>();
    _doorController = car->GetComponent<DoorController>();
    _lightController = car->GetComponent<LightController>();
    _nitroController = car->GetComponent<FlamesController>();
    _buttonController = car->GetComponent<ButtonController>();
    if (_roadSticker) {
        _roadSticker->SetEnabled(_roadStickerEnabled);
        _roadSticker->Target(&transform());
    }
    // The sticker has just been given this flag, so Follow should not act on it again until it
    // changes.
    _prevRSE = _roadStickerEnabled;
    if (_dummyEmptyPositions) _dummyEmptyPositions->SetPositions(_carsEmptyPostions.get());
    _dashboard = car->GetComponentInChildren<Dashboard>(true);
    if (_carsEmptyPostions && _carsEmptyPostions->rl) {
        // Moves the tyre effects along z to the new car's rear-left position, so that they fit its
        // wheelbase.
        const float z = _carsEmptyPostions->rl->localPosition().z;
        for (auto* fx : {_tireSmoke.get(), _tireDust.get()}) {
            if (!fx || !_tireSmoke) continue;
            const Engine::Vector3 s = _tireSmoke->localPosition();
            fx->SetLocalPosition({s.x, s.y, z});
        }
    }
    // Set last, with the event after it, so that listeners find the rig fully wired to the new
    // car.
    _carSet = true;
    OnCarSet.Invoke(*car);
}

void CarDummyController::Start() {
    // A car set before Start wins over one authored under the rig. Otherwise the first child with
    // a CarTurner is taken and the rest are ignored.
    if (_carSet) return;
    for (std::size_t i = 0; i < transform().childCount(); ++i) {
        Engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (child.GetComponent<CarTurner>()) return SetCar(&child);
    }
}

// Gives nullptr without a car or its Wheels. The result points into the car's own component, so
// don't keep it once the car is replaced.
const Wheels::WheelTransforms* CarDummyController::WheelsXs() const {
    if (!_car) return nullptr;
    Wheels* w = _car->GetComponent<Wheels>();
    return w ? &w->WheelXs() : nullptr;
}

// With flag and prev both false nothing is called, so a part keeps the state its model came with
// until the flag moves. A missing part leaves prev untouched, and the change is still pending when
// a later car has that part.
void CarDummyController::Follow(Engine::Component* part, bool flag, bool& prev) {
    if (!part || flag == prev) return;
    part->SetEnabled(flag);
    prev = flag;
}

void CarDummyController::LateUpdate() {
    if (!_carSet || !_car) return;
    if (carTrnr) {
        carTrnr->Steer(_steer);
        carTrnr->DriftAngle(_driftAngle);
    }
    if (_bodyControl) _bodyControl->ContrOffsets(_bodyOffsets);
    if (_roadSticker) _roadSticker->Damping(_damping);
    if (_wheelDriver) {
        _wheelDriver->aditionalSpin = _aditionalSpin;
        _wheelDriver->frontBrakeFactor = _breakFactorF;
        _wheelDriver->rearBrakeFactor = _breakFactorR;
    }
    // Done before the values below, so doors or lights switched on in this frame receive their
    // state in the same frame, and ones switched off no longer do.
    Follow(_roadSticker.get(), _roadStickerEnabled, _prevRSE);
    Follow(_bodyControl.get(), _bodyControlEnabled, _prevBCE);
    Follow(_doorController.get(), _doorControllerEnabled, _prevDCE);
    Follow(_lightController.get(), _lightControllerEnabled, _prevLCE);
    Follow(_nitroController.get(), _flamesEnabled, _prevFE);
    if (_buttonController) _buttonController->SetValue(_nitro_button_press);
    if (_dashboard) _dashboard->SetData(_dashboardData);
    if (_doorController && _doorController->enabled())
        _doorController->SetOpenings(_door_fl, _door_fr, _door_rl, _door_rr, _door_hood, _door_trunk);
    if (_lightController && _lightController->enabled())
        _lightController->UpdateState(_light_head, _light_head_low, _light_brakes, _light_signal_l, _light_signal_r,
                                      _light_fog, _light_rear, _light_tail, _light_day, _light_special);
    // SetCar hands these positions over once; while the sticker flag is on they are handed over
    // again each frame.
    if (_roadStickerEnabled && _dummyEmptyPositions) _dummyEmptyPositions->SetPositions(_carsEmptyPostions.get());
}

// The part references are left out, since SetCar finds them afresh for each model.
void CarDummyController::Fields(Engine::Visitor& v) {
    v("_steer", _steer)("_driftAngle", _driftAngle)("_damping", _damping)("_aditionalSpin", _aditionalSpin);
    v("_breakFactorF", _breakFactorF)("_breakFactorR", _breakFactorR)("_bodyOffsets", _bodyOffsets);
    v("_door_fl", _door_fl)("_door_fr", _door_fr)("_door_rl", _door_rl)("_door_rr", _door_rr);
    v("_door_hood", _door_hood)("_door_trunk", _door_trunk);
    v("_light_head", _light_head)("_light_head_low", _light_head_low)("_light_brakes", _light_brakes);
    v("_light_signal_l", _light_signal_l)("_light_signal_r", _light_signal_r)("_light_fog", _light_fog);
    v("_light_rear", _light_rear)("_light_tail", _light_tail)("_light_day", _light_day)("_light_special", _light_special);
    v("_nitro_button_press", _nitro_button_press)("_roadStickerEnabled", _roadStickerEnabled);
    v("_bodyControlEnabled", _bodyControlEnabled)("_doorControllerEnabled", _doorControllerEnabled);
    v("_lightControllerEnabled", _lightControllerEnabled)("_flamesEnabled", _flamesEnabled)("_dashboardData", _dashboardData);
    v("_dummyEmptyPositions", _dummyEmptyPositions)("_tireSmoke", _tireSmoke)("_tireDust", _tireDust);
}

}  // namespace Kalvo::Controller
