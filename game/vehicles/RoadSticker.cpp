/*
 * Each LateUpdate casts rays down past the wheels, fits a ground plane to the hits and moves
 * Target() towards it, then casts again and shifts the tyres. Both passes share _wheels_, whose
 * hit data the second cast overwrites. The wheel list is built once, on the first LateUpdate.
 * Smoothing state carries over between frames and is reseeded on enabling and disabling.
 */
#include "game/vehicles/RoadSticker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/IWheelSpinner.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

using Engine::Quaternion;
using Engine::Vector3;

void RoadSticker::OnEnable() {
    _groundMask = Engine::Layers::GetMask({"Ground"});
    Restart();
}

// Seeds the smoothing from the current pose with zero velocity, so the car does not glide in from
// where it last was.
void RoadSticker::Restart() {
    _prevNorm = transform().up();
    _prevPos = Target().position();
    _velNorm = _vel = {};
}

void RoadSticker::BuildWheels() {
    // Set before the lookup, so a car without Wheels is not searched again each frame.
    _built = true;
    Wheels* wheels = GetComponent<Wheels>();
    if (!wheels) return;
    for (IWheelSpinner* w : wheels->AllWheelSpinners().all) {
        WheelData d;
        d.wheel = &w->Transform();
        d.child = w->Transform().childCount() ? w->Transform().GetChild(0) : nullptr;
        d.radius = w->WheelRadius();
        _wheels_.push_back(d);
    }
    if (_wheels_.size() > 4) Engine::Log::Write(Engine::LogLevel::Warning, "RoadSticker: more than four wheels on " + gameObject().name(), &gameObject());
}

void RoadSticker::CastRays() {
    const Vector3 up = transform().up();
    for (WheelData& d : _wheels_) {
        d.didHit = false;
        if (!d.wheel) continue;
        // Starts above the wheel, so ground that has risen past the wheel is still found below the
        // ray's origin.
        d.didHit = Engine::Physics::Raycast(d.wheel->position() + up * _raycastOffset, -up, d.hit,
                                            Engine::Physics::MaxRayDistance, _groundMask);
    }
}

void RoadSticker::AlignCar() {
    float heights = 0;
    for (std::size_t i = 0; i < _wheels_.size(); ++i)
        if (_wheels_[i].didHit) {
            _lHits.push_back(static_cast<int>(i));
            heights += _wheels_[i].hit.point.y;
        }
    const int h = static_cast<int>(_lHits.size());
    // Needs at least four hits: three give 1 > 1, which is false, and the target is not moved this
    // frame.
    if (h - 2 > 1) {
        auto p = [&](int k) { return _wheels_[static_cast<std::size_t>(_lHits[static_cast<std::size_t>(k)])].hit.point; };
        Vector3 sum;
        for (int k = 0; k <= h - 3; ++k) {
            // Takes the hits as a triangle strip, whose winding flips at each step; reversing the
            // second edge for odd k makes up for the flip. Four hits give two triangles, 0-1-2 and
            // 1-2-3.
            const Vector3 v = k % 2 == 0 ? p(k + 2) - p(k) : p(k + 1) - p(k + 2);
            sum += Vector3::Cross(p(k + 1) - p(k), v).normalized();
        }
        const Vector3 normal = sum.normalized();
        const float dt = Engine::Time::deltaTime();
        _prevNorm = Vector3::SmoothDamp(_prevNorm, normal, _velNorm, _damping, Engine::Mathf::Infinity, dt);
        Engine::Transform& self = transform();
        const Vector3 at(self.position().x, heights / static_cast<float>(h), self.position().z);
        _prevPos = Vector3::SmoothDamp(_prevPos, at, _vel, _damping, Engine::Mathf::Infinity, dt);
        Engine::Transform& target = Target();
        target.SetRotation(Quaternion::FromToRotation(self.up(), _prevNorm) * self.rotation());
        target.SetPosition(_prevPos);
    }
    _lHits.clear();
}

void RoadSticker::AlignTyres() {
    const float s = transform().lossyScale().y;
    for (WheelData& d : _wheels_) {
        if (!d.didHit || !d.child) continue;
        // Positive lifts the tyre: radius 0.3 at scale 1 with the hit 0.25 away gives 0.05, while
        // 0.5 away gives -0.2, which the default limit clamps to -0.15.
        float offset = d.radius * s - Vector3::Distance(d.wheel->position(), d.hit.point);
        offset = std::clamp(offset, -_maxWheelOffset, _maxWheelOffset);
        const Vector3 p = d.child->localPosition();
        d.child->SetLocalPosition({p.x / s, offset / s, p.z / s});
    }
}

void RoadSticker::LateUpdate() {
    if (!_built) BuildWheels();
    CastRays();
    AlignCar();
    // The car moved: measure again for the tyres.
    CastRays();
    AlignTyres();
}

void RoadSticker::OnDisable() {
    for (WheelData& d : _wheels_)
        if (d.child) {
            Vector3 p = d.child->localPosition();
            p.y = 0;
            d.child->SetLocalPosition(p);
        }
    Restart();
}

void RoadSticker::Fields(Engine::Visitor& v) {
    v("_raycastOffset", _raycastOffset)("_maxWheelOffset", _maxWheelOffset)("_damping", _damping);
}

}  // namespace Kalvo::Controller
