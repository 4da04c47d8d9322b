#pragma once
// Runs once at start: shows the intro panel and, on the very first start, measures the device
// with the rendering benchmark to choose and store the graphics quality.
#include "game/core/GraphicsQuality.h"
#include "game/flow/SpecialSceneFlowable.h"

namespace Kalvo::Model::Flowables {

class IntroSceneFlow final : public SpecialSceneFlowable {
public:
    ESpecialScenes SceneType() const override { return ESpecialScenes::Intro; }
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override;
    std::string Name() const override { return "IntroSceneFlow"; }

    static Engine::Task<Utils::GraphicsQuality::ELevel> RunBenchmarkAsync();

private:
    float _delay = 1;
};

}  // namespace Kalvo::Model::Flowables
