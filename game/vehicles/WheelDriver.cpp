/*
 * Caches the wheel spinners on enabling and spins the front and rear groups in each LateUpdate.
 */
#include "game/vehicles/WheelDriver.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void WheelDriver::OnEnable() {
    if (Wheels* w = GetComponent<Wheels>()) _wheels = w->AllWheelSpinners();
}

void WheelDriver::LateUpdate() {
    const float extra = aditionalSpin * Engine::Time::deltaTime();
    // The brake factor scales the whole turn: 0.25 leaves three quarters of it, and 1 stops the
    // wheel turning.
    for (IWheelSpinner* w : _wheels.front) w->Spin(extra, 1 - frontBrakeFactor);
    for (IWheelSpinner* w : _wheels.rear) w->Spin(extra, 1 - rearBrakeFactor);
}

void WheelDriver::Fields(Engine::Visitor& v) {
    v("aditionalSpin", aditionalSpin)("frontBrakeFactor", frontBrakeFactor)("rearBrakeFactor", rearBrakeFactor);
}

}  // namespace Kalvo::Controller
