#include "game/flow/SpecialSceneFlowable.h"

#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/flow/SceneLoader.h"

namespace Kalvo::Model::Flowables {

namespace {
Managers::SceneLoader& Loader() {
    auto* loader = Managers::Manager::Scene();
    if (loader == nullptr) throw Engine::InvalidOperationError("no scene loader is registered");
    return *loader;
}
}  // namespace

Engine::Task<> SpecialSceneFlowable::ActivateAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Scene = co_await Loader().LoadSpecialAsync(SceneType());
}

Engine::Task<> SpecialSceneFlowable::DeactivateAsync(Engine::CancellationToken token) {
    // The next flow's scene is already showing; the unload may finish in its own time.
    Engine::FireAndForget(Loader().UnloadSpecial(SceneType()), "unloading " + Name());
    token.ThrowIfCancellationRequested();
    co_return;
}

}  // namespace Kalvo::Model::Flowables
