#pragma once
// Flies a camera between two poses around the garage car: height, azimuth and look-at blend along
// one curve, while the distance from the axis swings to the orbit radius at mid-flight and on to
// the target along two more. Stepped once per frame by its owner.
#include "engine/anim/AnimationCurve.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "game/customization/PosData.h"

namespace Kalvo::Controller {

class InterpolatorOrbit {
public:
    InterpolatorOrbit(Engine::Transform* obj, float orbitRadius, Engine::AnimationCurve curveDist1,
                      Engine::AnimationCurve curveDist2, Engine::AnimationCurve curveAng);

    // Starts a flight from `from`'s pose to `to`'s, turning the shorter way round.
    void Interpolate(const Engine::Transform& from, const Engine::Transform& to, float duration);
    // The pose at t in [0, 1] of the flight from a to b.
    PosData Interpolate(const PosData& a, const PosData& b, float t) const;
    // Advances the flight by the frame time and moves the camera.
    void Step(float deltaTime);

    bool stopped() const { return _stopped; }
    const PosData& current() const { return _current; }
    // (finished, pose): at a flight's start with the start pose, at its end with the end pose.
    Engine::Event<bool, PosData> OnStateChanged;

private:
    PosData _from, _to, _current;
    float _orbitRadius;
    Engine::AnimationCurve _curveDist1, _curveDist2, _curveAng;
    Engine::Ref<Engine::Transform> _obj;
    float _time = 0, _duration = 2;
    bool _stopped = true;
};

}  // namespace Kalvo::Controller
