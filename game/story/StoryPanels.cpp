/*
 * Gives story commands the dialog screen's panels by reference, looked up anew on each call, and
 * turns a missing locator or an unloaded screen into an invalid-operation error.
 */
#include "game/story/StoryPanels.h"

#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/flow/ObjectLocator.h"
#include "game/story/RequiredManager.h"

namespace Kalvo::Model::Ink {

View::DialogSystem::DialogSystemPanels& StoryPanels() {
    auto* panels = Required(Managers::Manager::ObjectLocator(), "ObjectLocator").LocateUI<View::DialogSystem::DialogSystemPanels>();
    if (!panels) throw Engine::InvalidOperationError("the dialog screen is not loaded");
    return *panels;
}

}  // namespace Kalvo::Model::Ink
