#pragma once
// The game's side of the application runner: the persistent managers it creates and the
// start-up services it calls. The managers live until the program ends.
#include <optional>
#include <string>

#include "game/core/ApplicationSetup.h"

namespace Kalvo::App {

// The content pack's folder: the one asked for, else $KALVO_CONTENT_DIR, else the built-in one.
std::string ContentDirFor(const std::string& asked);
// Makes every scene component and track type of the game known to the scene loader.
void RegisterGameTypes();
// How the player asked the game to start: an interface and story language ("en", "ru"; empty:
// the player's own) and the fast mode that taps through lines.
struct GameStart {
    std::string language;
    bool fastMode = false;
};
ApplicationSetup MakeGameSetup(GameStart start = {});
// Removes the saves, the reminder schedule and the device settings of the data and config
// folders, so the next start is a first start. Other files there are left alone.
void ForgetProgress();
// The store service over the local purchase service; the user profile must be restored already.
void CreateStoreManager();
// Writes what is still queued to be saved and releases the managers; call on every way out of the
// program. Answers the failure to save, if any (the managers are released all the same).
std::optional<std::string> EndGame();

}  // namespace Kalvo::App
