/*
 * Poses a car's steering and drift, and moves a car around its turning circle. LateUpdate applies
 * the stored steer and drift angle to the wheels, steering wheel and drift transforms; TurnCar and
 * TurnCarAng run only when called, and rotate the given transform about the centre that the same
 * steer value defines. Wheel data is gathered by Init on first need, so the getters work before
 * the first frame.
 */
#include "game/vehicles/CarTurner.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

using Engine::Quaternion;
using Engine::Vector3;

void CarTurner::Steer(float steer) { _steer = Engine::Mathf::Clamp(steer, -1.f, 1.f); }

void CarTurner::Init() {
    if (_inited) return;
    // Set before the lookup, so a car without Wheels is not searched again.
    _inited = true;
    if (Wheels* w = GetComponent<Wheels>()) _wheels_ = w->WheelXs();
    if (_wheels_.rl && _wheels_.rr)
        _rearAxleLocalPos = (transform().InverseTransformPoint(_wheels_.rl->position()) +
                             transform().InverseTransformPoint(_wheels_.rr->position())) * 0.5f;
    if (_wheels_.fl && _wheels_.rl) _carLength = _wheels_.fl->localPosition().z - _wheels_.rl->localPosition().z;
}

const Wheels::WheelTransforms& CarTurner::WheelsXs() {
    Init();
    return _wheels_;
}

Vector3 CarTurner::RearAxlePosition() {
    Init();
    return transform().TransformPoint(_rearAxleLocalPos);
}

void CarTurner::LateUpdate() {
    Init();
    for (Engine::Transform* w : {_wheels_.fl.get(), _wheels_.fr.get()}) {
        if (!w) continue;
        Vector3 e = w->localEulerAngles();
        // Only y is replaced, which keeps the wheel's other angles.
        e.y = _steer * maxSteer;
        w->SetLocalEulerAngles(e);
    }
    if (steeringWheel) {
        Vector3 e = steeringWheel->localEulerAngles();
        e.z = -360 * steeringWheelMaxRotations * _steer;
        steeringWheel->SetLocalEulerAngles(e);
    }
    UpdateDrift();
}

void CarTurner::UpdateDrift() {
    if (drift) drift->SetLocalRotation(Quaternion::Euler(0, _driftAngle, 0));
    // This is the steering range left between drift and steer angle. With maxSteer 30 and no
    // steer, a drift of 20 leaves 10 and is fully countered by -20; a drift of 40 gives -10, so
    // the counter-yaw stops at -30.
    const float m = maxSteer - std::fabs(_driftAngle - _steer * maxSteer);
    const float yaw = m > 0 ? -_driftAngle : -Engine::Mathf::Sign(_driftAngle) * (std::fabs(_driftAngle) + m);
    for (Engine::Transform* w : {driftWheelL.get(), driftWheelR.get()})
        if (w) w->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
}

Vector3 CarTurner::GetSteerCenterPoint() {
    Init();
    // Driving straight has no centre, and the division below would be by tan(0); a point extremely
    // far to the right stands in.
    if (_steer == 0) return transform().right() * std::numeric_limits<float>::max();
    Engine::Transform* rear = _steer > 0 ? _wheels_.rr.get() : _wheels_.rl.get();
    if (!rear) return transform().position();
    // A length of 2.5 at 30 degrees puts the centre about 4.33 to the right of the rear wheel; a
    // negative steer makes the offset negative, hence to the left.
    return rear->position() + rear->right() * (_carLength / std::tan(_steer * maxSteer * Engine::Mathf::Deg2Rad));
}

void CarTurner::TurnCar(Engine::Transform& car, float dist) {
    if (std::fabs(_steer) < 0.01f) return;
    const Vector3 center = GetSteerCenterPoint();
    const float radius = Vector3::Distance(car.position(), center);
    // Converts arc length to degrees: a distance of 5 on a radius of 10 is about 28.6, signed
    // towards the steered side.
    RotateCar(car, center, car.up(), dist * 360 / (2 * Engine::Mathf::PI * radius) * Engine::Mathf::Sign(_steer));
}

void CarTurner::TurnCarAng(Engine::Transform& car, float ang, bool changeDirection) {
    if (std::fabs(_steer) < 0.01f) return;
    const Vector3 local = transform().InverseTransformPoint(GetSteerCenterPoint());
    // Turns the centre back by the drift angle around this object's origin before returning to
    // world space.
    const Vector3 center = transform().TransformPoint(Quaternion::Euler(0, -_driftAngle, 0) * local);
    RotateCar(car, center, car.up(), changeDirection ? ang * Engine::Mathf::Sign(_steer) : ang);
    UpdateDrift();
}

void CarTurner::RotateCar(Engine::Transform& car, Vector3 center, Vector3 axis, float ang) {
    const Quaternion q = Quaternion::AngleAxis(ang, axis);
    // Position and rotation take the same turn, so the car keeps its heading relative to the
    // circle.
    car.SetPosition(center + q * (car.position() - center));
    car.SetRotation(q * car.rotation());
}

void CarTurner::Fields(Engine::Visitor& v) {
    v("drift", drift)("driftWheelL", driftWheelL)("driftWheelR", driftWheelR)("steeringWheel", steeringWheel);
    v("maxSteer", maxSteer)("steeringWheelMaxRotations", steeringWheelMaxRotations);
}

}  // namespace Kalvo::Controller
