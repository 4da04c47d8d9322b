/*
 * Flies an object between two poses held as height, angle, distance and look-at point. The public
 * Interpolate stores both poses and restarts the clock; each Step then blends a pose and writes it
 * to the object until the time is up.
 */
#include "game/customization/InterpolatorOrbit.h"

#include <numbers>

#include "engine/scene/Transform.h"

namespace Kalvo::Controller {

InterpolatorOrbit::InterpolatorOrbit(Engine::Transform* obj, float orbitRadius, Engine::AnimationCurve curveDist1,
                                     Engine::AnimationCurve curveDist2, Engine::AnimationCurve curveAng)
    : _orbitRadius(orbitRadius),
      _curveDist1(std::move(curveDist1)),
      _curveDist2(std::move(curveDist2)),
      _curveAng(std::move(curveAng)),
      _obj(obj) {
    if (obj) _current = PosData::From(*obj);
}

void InterpolatorOrbit::Interpolate(const Engine::Transform& from, const Engine::Transform& to, float duration) {
    constexpr float pi = std::numbers::pi_v<float>;
    _from = PosData::From(from);
    _to = PosData::From(to);
    // Shifts the start by a full turn when the gap exceeds half a turn. In degrees, 170 to -170 is
    // a gap of -340, so the start becomes -190 and the flight covers 20.
    if (_to.angle - _from.angle > pi) _from.angle += 2 * pi;
    else if (_to.angle - _from.angle < -pi) _from.angle -= 2 * pi;
    _duration = duration;
    _time = 0;
    _stopped = false;
    OnStateChanged(false, _from);
}

PosData InterpolatorOrbit::Interpolate(const PosData& a, const PosData& b, float t) const {
    const float c = _curveAng.Evaluate(t);
    PosData r;
    r.y = a.y + c * (b.y - a.y);
    r.angle = a.angle + c * (b.angle - a.angle);
    r.lookAt = a.lookAt + (b.lookAt - a.lookAt) * c;
    if (t < 0.5f) r.distance = a.distance + _curveDist1.Evaluate(2 * t) * (_orbitRadius - a.distance);
    else r.distance = _orbitRadius + _curveDist2.Evaluate(2 * (t - 0.5f)) * (b.distance - _orbitRadius);
    return r;
}

void InterpolatorOrbit::Step(float deltaTime) {
    if (!_obj || _stopped) return;
    _time += deltaTime;
    // A duration of zero or less finishes on the first step.
    float t = _duration > 0 ? _time / _duration : 1.f;
    if (t >= 1) {
        t = 1;
        _stopped = true;
    }
    _current = Interpolate(_from, _to, t);
    // Raised before the object moves, so listeners should use the pose they are given.
    if (t >= 1) OnStateChanged(true, _current);
    _obj->SetPosition(_current.GetPos());
    _obj->LookAt(_current.lookAt);
}

}  // namespace Kalvo::Controller
