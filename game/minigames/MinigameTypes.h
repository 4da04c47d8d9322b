#pragma once
// Registers the minigames' scene components with the engine's component registry; call once
// before scenes load. Safe to call again.
namespace Kalvo::Controller {

void RegisterMinigameTypes();

}  // namespace Kalvo::Controller
