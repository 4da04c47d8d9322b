/*
 * Binds a name to each scene component of the flow layer, and to InstantVisit from the minigames,
 * in the engine's component registry.
 */
#include "game/flow/FlowComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/flow/BenchmarkTest.h"
#include "game/flow/EnvironmentSceneLoader.h"
#include "game/flow/SceneBackdrop.h"
#include "game/flow/SceneLoader.h"
#include "game/minigames/InstantVisit.h"

namespace Kalvo {

void RegisterFlowComponents() {
    Engine::ComponentRegistry::Register<Managers::SceneLoader>("SceneLoader");
    Engine::ComponentRegistry::Register<Controller::EnvironmentSceneLoader>("EnvironmentSceneLoader");
    // This type adds no members to its base, yet needs an entry of its own to be registered under
    // its own name.
    Engine::ComponentRegistry::Register<Controller::SpecialSceneLoader>("SpecialSceneLoader");
    Engine::ComponentRegistry::Register<Controller::SceneBackdrop>("SceneBackdrop");
    Engine::ComponentRegistry::Register<Controller::InstantVisit>("InstantVisit");
    Engine::ComponentRegistry::Register<Controller::BenchmarkTest>("BenchmarkTest");
}

}  // namespace Kalvo
