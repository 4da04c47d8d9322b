/*
 * Binds minigame components, panels included, to the string names under which the component
 * registry knows them.
 */
#include "game/minigames/MinigameTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/minigames/CarSelectionMinigame.h"
#include "game/minigames/CarStageTouch.h"
#include "game/minigames/MinigameTrash.h"
#include "game/minigames/UICarSelection.h"
#include "game/minigames/UIMinigameTrash.h"

namespace Kalvo::Controller {

void RegisterMinigameTypes() {
    using Engine::ComponentRegistry;
    // The string is a key separate from the class name, so renaming a class must leave it alone.
    // InstantVisit is absent here because it registers itself with KALVO_REGISTER_COMPONENT.
    ComponentRegistry::Register<CarSelectionMinigame>("CarSelectionMinigame");
    ComponentRegistry::Register<CarStageTouch>("CarStageTouch");
    ComponentRegistry::Register<View::UICarSelection>("UICarSelection");
    ComponentRegistry::Register<MinigameTrash>("MinigameTrash");
    ComponentRegistry::Register<View::UIMinigameTrash>("UIMinigameTrash");
}

}  // namespace Kalvo::Controller
