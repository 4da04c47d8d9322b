/*
 * Acts as a minigame with nothing to play: it logs the object's name and returns a task that is
 * either done already or ends once the scene loader has unloaded its special scene.
 */
#include "game/minigames/InstantVisit.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/flow/ESpecialScenes.h"
#include "game/flow/SceneLoader.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(InstantVisit);

namespace {

// Not tied to the visit: closing the scene destroys it.
Engine::Task<> Close(ESpecialScenes type) {
    if (auto* loader = Managers::Manager::Scene()) co_await loader->UnloadSpecial(type);
}

Engine::Task<> Done() { co_return; }

}  // namespace

Engine::Task<> InstantVisit::ExecuteAsync(Engine::CancellationToken token) {
    // This method is not a coroutine, so a cancelled token throws out of the call itself.
    token.ThrowIfCancellationRequested();
    CLog::Info("'" + gameObject().name() + "' has no screen yet: done at once");
    return _specialScene < 0 ? Done() : Close(static_cast<ESpecialScenes>(_specialScene));
}

}  // namespace Kalvo::Controller
