#pragma once
// The first start's rendering test: a grid of opaque and one of transparent pictures drawn for a
// few seconds at the high quality level; below 30 frames per second the device gets the low level.
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "game/core/GraphicsQuality.h"

namespace Kalvo::Controller {

class BenchmarkTest final : public Engine::Component {
public:
    static constexpr const char* kScenePath = "Scenes/Benchmark.scene";
    using ELevel = Utils::GraphicsQuality::ELevel;

    // Low below 30 frames per second over the measuring time, else High.
    static ELevel LevelFor(float framesPerSecond) { return framesPerSecond < 30 ? ELevel::Low : ELevel::High; }

    Engine::Task<ELevel> StartTestAsync();

    void Fields(Engine::Visitor& v) override;

protected:
    void Start() override;
    void Update() override { ++_frames; }

private:
    void BuildGrid(int nx, int ny, int nz, float alpha);

    int _opaqueX = 8, _opaqueY = 8, _opaqueZ = 6;
    int _transparentX = 6, _transparentY = 6, _transparentZ = 6;
    float _spacingX = 40, _spacingY = 32, _spacingZ = 25;
    float _waitSeconds = 4, _fpsReadDuration = 5;
    long long _frames = 0;
};

}  // namespace Kalvo::Controller
