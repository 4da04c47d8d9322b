#pragma once
// Shakes its own object by two octaves of Perlin noise: the local position (and optionally a roll
// about z) follow the noise around the object's rest pose at the parent's origin. Each shaker
// starts at its own random place in the noise, so two never move in step. The shake track drives
// it; ShakeBehaviour shakes by itself on game time.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Kalvo::Controller {

class Shake : public Engine::Component {
public:
    struct Config {
        Engine::Vector3 maxAmplitude{1, 0.2f, 0};
        bool affectX = true, affectY = true, affectZ = false;
        Engine::Vector3 affectAxis{};
        float frequency = 1;
        float weight = 1;
        bool affectRotation = false;
        float rotationAmount = 0;  // degrees
        float rotationFrequency = 0;

        void Fields(Engine::Visitor& v) {
            v("maxAmplitude", maxAmplitude)("affectX", affectX)("affectY", affectY)("affectZ", affectZ)(
                "affectAxis", affectAxis)("frequency", frequency)("weight", weight)("affectRotation", affectRotation)(
                "rotationAmount", rotationAmount)("rotationFrequency", rotationFrequency);
        }
    };

    // Noise rows of the x, y and z offsets, and of the rotation.
    static constexpr Engine::Vector3 sampleOffset{0, 5, 10};
    static constexpr float kRotationSampleOffset = 15;

    Shake();
    // Puts the object where the noise is at `time` seconds (plus this shaker's own offset).
    void ApplyShake(float time, const Config& config);
    // The local offset ApplyShake gives at `time` (the rotation aside).
    Engine::Vector3 Offset(float time, const Config& config) const;
    float RollDegrees(float time, const Config& config) const;
    float timeOffset() const { return _timeOffset; }
    void SetTimeOffset(float offset) { _timeOffset = offset; }

protected:
    // Stopping a shake puts the object back at rest.
    void OnDisable() override;

private:
    float _timeOffset;
};

// A shaker that runs by itself every frame on game time.
class ShakeBehaviour final : public Shake {
public:
    Config config;
    void Update() override;
    void Fields(Engine::Visitor& v) override { v("config", config); }
};

}  // namespace Kalvo::Controller
