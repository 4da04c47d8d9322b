#pragma once
// A top-level flow of the game (intro, hub, download, gameplay): activate, deactivate, run.
// Its steps are its own tasks: they end when the flow object goes.
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Engine { class Scene; }

namespace Kalvo::Model::Flowables {

class Flowable : public Engine::TaskHost {
public:
    virtual ~Flowable() = default;
    virtual Engine::Task<> ActivateAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> DeactivateAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> FlowAsync(Engine::CancellationToken token) = 0;
    // The flow's type name, for the log.
    virtual std::string Name() const;
    // Read once the flow has run: false sends the loop back to the hub instead of to the next flow.
    virtual bool ContinuesLoop() const { return true; }
};

// A flow that opened an engine scene of its own.
class SceneFlowable : public Flowable {
public:
    Engine::Scene* Scene = nullptr;
};

}  // namespace Kalvo::Model::Flowables
