#include "game/vehicles/WheelSpinner.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void WheelSpinner::OnEnable() {
    // Measured from where the wheel is at its first spin: a car placed after it woke (a model
    // put on its stand, a rig moved to the start of a path) must not whirl its wheels.
    _hasPrev = false;
}

void WheelSpinner::Spin(float aditionalSpin, float spinFactor) {
    const Engine::Vector3 pos = transform().position();
    const Engine::Vector3 d = _hasPrev ? pos - _prevPos : Engine::Vector3::zero();
    _prevPos = pos;
    _hasPrev = true;
    const Engine::Transform& steering = _steering ? *_steering : transform();
    float angle = Engine::Vector3::Dot(d.normalized(), steering.forward().normalized()) * d.magnitude() / _wheelRadius;
    if (_isDriving) angle += aditionalSpin;
    Engine::Transform* axle = _axle ? _axle.get() : (transform().childCount() ? transform().GetChild(0) : nullptr);
    if (!axle) return;
    // About the axle's own line as its parent holds it, so a mirrored right-hand wheel model
    // rolls forwards too.
    const float degrees = angle * spinFactor * 57.29578f;
    axle->SetLocalRotation(Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::right()) * axle->localRotation());
}

void WheelSpinner::Fields(Engine::Visitor& v) {
    v("_steering", _steering)("_axle", _axle)("_wheelRadius", _wheelRadius)("_isDriving", _isDriving);
}

}  // namespace Kalvo::Controller
