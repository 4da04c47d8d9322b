/*
 * Sets its rotation about z from time alone, so the wobble keeps no state between frames.
 */
#include "game/vehicles/UIDriveWheelRotator.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

float UIDriveWheelRotator::Angle(float t) const {
    using Engine::Mathf::PerlinNoise;
    // Noise from 0 to 1 becomes -1 to 1 in each layer, so the default 15 can reach 30 degrees
    // either way.
    return _maxAng * ((2 * PerlinNoise(t * _speed, 0.4f) - 1) + (2 * PerlinNoise(t * _speed * 2, 0.9f) - 1));
}

void UIDriveWheelRotator::Update() {
    transform().SetRotation(Engine::Quaternion::Euler(0, 0, Angle(Engine::Time::time())));
}

void UIDriveWheelRotator::Fields(Engine::Visitor& v) { v("_maxAng", _maxAng)("_speed", _speed); }

}  // namespace Kalvo::Controller
