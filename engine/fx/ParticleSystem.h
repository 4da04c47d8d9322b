#pragma once
// A particle emitter simulated on the game clock: particles leave a cone (or sphere) at its
// transform, live for a time, fall with gravity, and grow and fade over their lives. The numbers
// run everywhere; the window draws the live particles as soft round sprites.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        Color color;
    };
    enum class Shape { Cone = 0, Sphere = 1 };

    bool playOnAwake = false;
    bool looping = true;
    float duration = 5;  // seconds of emission per cycle
    float startLifetime = 1.5f;
    float startSpeed = 2;
    float startSize = 0.2f;
    float endSize = 0.4f;  // size at the end of a life
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    float gravity = 0;        // metres per second squared, downwards
    float rateOverTime = 20;  // particles per second
    int burstCount = 0;       // particles at the start of each cycle
    Shape shape = Shape::Cone;
    float angle = 20;   // cone half angle, degrees
    float radius = 0.1f;
    int maxParticles = 500;
    std::uint32_t seed = 1;
    bool additive = true;  // light-emitting (sparks, flames) rather than smoke

    void Play(bool withChildren = true);
    // Emission stops; particles alive live out their lives (or vanish with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && (looping || _time < duration); }
    bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Advances the simulation by `dt` seconds (the frame's game time in Update).
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& All() { return Enabled(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(Visitor& v) override;

private:
    static std::vector<ParticleSystem*>& Enabled();
    void Emit(int count);
    float Random01();

    std::vector<Particle> _particles;
    std::mt19937 _rng{1};
    bool _playing = false;
    float _time = 0;   // into the current cycle
    float _carry = 0;  // fractional particles owed by the rate
};

}  // namespace Engine
