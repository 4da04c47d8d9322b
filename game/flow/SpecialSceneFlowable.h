#pragma once
// A top-level flow whose scene is one of the scene loader's special scenes: activating loads it,
// deactivating starts its unload and returns at once.
#include "game/core/Flowable.h"
#include "game/flow/ESpecialScenes.h"

namespace Kalvo::Model::Flowables {

class SpecialSceneFlowable : public SceneFlowable {
public:
    virtual ESpecialScenes SceneType() const = 0;

    Engine::Task<> ActivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> DeactivateAsync(Engine::CancellationToken token) override;
};

}  // namespace Kalvo::Model::Flowables
