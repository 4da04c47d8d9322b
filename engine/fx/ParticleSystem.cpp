/*
 * Emits, moves and ages particles. Play starts a cycle with a burst, and Update passes the frame's
 * time to Simulate, which advances the living particles before it calls Emit for new ones.
 * Positions are in world space, so particles do not follow the transform after birth.
 * FxFrame::Collect reads the list of enabled systems.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Engine {

std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

void ParticleSystem::Fields(Visitor& v) {
    v("playOnAwake", playOnAwake)("looping", looping)("duration", duration)("startLifetime", startLifetime)(
        "startSpeed", startSpeed)("startSize", startSize)("endSize", endSize)("startColor", startColor)(
        "endColor", endColor)("gravity", gravity)("rateOverTime", rateOverTime)("burstCount", burstCount)(
        "shape", shape)("angle", angle)("radius", radius)("maxParticles", maxParticles)("seed", seed)("additive",
                                                                                                    additive);
}

void ParticleSystem::Awake() {
    // Seeded before Play, whose burst already draws random numbers; the same seed and steps repeat
    // the same particles.
    _rng.seed(seed);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { Enabled().push_back(this); }

// The list holds raw pointers, so this must run before the component is destroyed.
void ParticleSystem::OnDisable() { std::erase(Enabled(), this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
    }
    // Playing again midway neither restarts the cycle nor repeats the burst.
    if (_playing) return;
    _playing = true;
    _time = 0;
    _carry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false, clear);
    }
    _playing = false;
    if (clear) _particles.clear();
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(_rng); }

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Vector3 dir;
        Vector3 offset;
        if (shape == Shape::Sphere) {
            // A uniform z with a uniform turn spreads directions evenly over the sphere.
            const float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI, r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), r * std::sin(a), z};
            offset = dir * (radius * Random01());
        } else {
            // Uniform over the cone's cap around the local forward (z).
            const float cosMax = std::cos(angle * Mathf::Deg2Rad);
            const float z = 1 - Random01() * (1 - cosMax), a = Random01() * 2 * Mathf::PI, r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), r * std::sin(a), z};
            // The square root spreads starts evenly over the disc; sharing the angle a makes
            // particles leave outwards.
            const float d = radius * std::sqrt(Random01());
            offset = {d * std::cos(a), d * std::sin(a), 0};
        }
        Particle p;
        p.position = t.position() + t.rotation() * offset;
        p.velocity = t.rotation() * dir * startSpeed;
        // A 1.5 s setting gives 1.125 to 1.875 s; the floor keeps Simulate's division by lifetime
        // from meeting zero.
        p.lifetime = std::max(startLifetime * (0.75f + 0.5f * Random01()), 0.01f);
        p.size = startSize;
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        const float life = std::min(p.age / p.lifetime, 1.f);
        p.size = Mathf::LerpUnclamped(startSize, endSize, life);
        p.color = Color::Lerp(startColor, endColor, life);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Tested after ageing, so particles already out live on after Stop.
    if (!_playing) return;
    float left = dt;
    while (left > 0) {
        // A looping step is cut at the cycle's end: at 4.9 of 5 s, 0.3 s splits into 0.1 s, a
        // burst, then 0.2 s of the new cycle.
        const float step = looping ? std::min(left, duration - _time) : left;
        const float emitting = std::max(0.f, std::min(step, duration - _time));
        // At rate 20 a step of 1/60 s adds a third of a particle, so one leaves every third step.
        _carry += rateOverTime * emitting;
        // A hair of slack, so steps that add up to whole particles in decimals emit them.
        const int n = static_cast<int>(_carry + 1e-4f);
        _carry -= static_cast<float>(n);
        Emit(n);
        _time += step;
        left -= step;
        if (looping && _time >= duration) {
            _time = 0;
            Emit(burstCount);
        }
        // A zero duration gives steps of zero, so without this exit the loop would never use up
        // the time left.
        if (!looping || duration <= 0) break;
    }
    // A one-shot counts as playing until its last particle dies, and Play does nothing until then.
    if (!looping && _time >= duration && _particles.empty()) _playing = false;
}

}  // namespace Engine
