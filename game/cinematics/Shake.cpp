/*
 * Works out a position offset and a roll from Perlin noise and writes them to the local transform.
 * Offset and RollDegrees depend only on the time, the config and `_timeOffset`, so the same input
 * gives the same pose, and each ApplyShake replaces the last position instead of adding to it.
 */
#include "game/cinematics/Shake.h"

#include <random>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::Controller {

namespace {
float RandomOffset() {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.f, 360.f)(rng);
}

// One noise octave of the three axes at `p`, scaled by `scale`.
Engine::Vector3 Octave(float p, Engine::Vector3 amp, float scale) {
    // Subtracting 0.5 centres the noise on zero: amplitude 2 and noise 0.75 give 0.5 at scale 1.
    // An axis with amplitude 0 or less stays at 0.
    auto axis = [&](float a, float row) { return a > 0 ? a * (Engine::Mathf::PerlinNoise(p, row) - 0.5f) * scale : 0.f; };
    return {axis(amp.x, Shake::sampleOffset.x), axis(amp.y, Shake::sampleOffset.y), axis(amp.z, Shake::sampleOffset.z)};
}
}  // namespace

Shake::Shake() : _timeOffset(RandomOffset()) {}

Engine::Vector3 Shake::Offset(float time, const Config& c) const {
    const float s = _timeOffset + time;
    const Engine::Vector3 amp{c.affectX ? c.maxAmplitude.x : 0, c.affectY ? c.maxAmplitude.y : 0,
                              c.affectZ ? c.maxAmplitude.z : 0};
    const float p = c.frequency * s;
    // The second octave runs 1/0.3 times as fast at 0.3 of the strength. Dividing by 1.3, the sum
    // of both scales, keeps an offset within about half the amplitude at weight 1.
    return (Octave(p, amp, 1) + Octave(p / 0.3f, amp, 0.3f)) * (c.weight / 1.3f);
}

float Shake::RollDegrees(float time, const Config& c) const {
    const float s = _timeOffset + time;
    const float a = Engine::Mathf::PerlinNoise(c.rotationFrequency * s, kRotationSampleOffset);
    const float b = Engine::Mathf::PerlinNoise(c.rotationFrequency * s / 0.3f, kRotationSampleOffset);
    // There is no division by 1.3 here, so at weight 1 a rotationAmount of 10 rolls up to about
    // 6.5 degrees each way.
    return c.weight * c.rotationAmount * ((a - 0.5f) + (b - 0.5f) * 0.3f);
}

void Shake::ApplyShake(float time, const Config& config) {
    transform().SetLocalPosition(Offset(time, config));
    // With affectRotation off, the rotation is left as it is, not reset.
    if (config.affectRotation) transform().SetLocalRotation(Engine::Quaternion::Euler({0, 0, RollDegrees(time, config)}));
}

void Shake::OnDisable() {
    transform().SetLocalPosition({});
    transform().SetLocalRotation(Engine::Quaternion::identity());
}

void ShakeBehaviour::Update() { ApplyShake(Engine::Time::time(), config); }

}  // namespace Kalvo::Controller
