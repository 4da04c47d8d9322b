#pragma once
// The game's side of the application runner: the persistent managers it creates and the
// start-up services it calls. The managers live until the program ends.
#include "game/core/ApplicationSetup.h"

namespace Kalvo::App {

// Makes every scene component and track type of the game known to the scene loader.
void RegisterGameTypes();
ApplicationSetup MakeGameSetup();
// Writes what is still queued to be saved and releases the managers; call when the program ends.
void EndGame();

}  // namespace Kalvo::App
