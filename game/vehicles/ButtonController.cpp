/*
 * Passes the press value on to an indicator every frame, after the animation may have written it;
 * the indicator is swapped whenever the followed rig loads a car.
 */
#include "game/vehicles/ButtonController.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/CarDummyController.h"
#include "game/vehicles/Indicator.h"

namespace Kalvo::Controller {

void ButtonController::Awake() {
    _onCarSet = FollowLoadedCar(*this, [this](Engine::GameObject& car) { CarUpdated(car); });
}

void ButtonController::CarUpdated(Engine::GameObject& car) {
    if (&car == &gameObject()) return;  // on the model itself its own indicator is already set
    // A car without a button of its own leaves `a` as it was.
    if (auto* own = car.GetComponent<ButtonController>()) a = own->a;
}

void ButtonController::LateUpdate() {
    if (a) a->SetValue(_button_press);
}

void ButtonController::Fields(Engine::Visitor& v) { v("a", a); }

}  // namespace Kalvo::Controller
