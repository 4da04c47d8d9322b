#pragma once
// Runs the application spine: the start scene (the audio manager and the scene loader) with the
// application runner and its endless flow loop, in the chosen front end, for `frames` frames
// (-1: until the player quits). Returns the exit status: 1 when start-up or the loop failed.
#include <functional>
#include <string>

#include "app/kalvo/GameSetup.h"
#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

inline constexpr const char* kStartScene = "Scenes/Start.scene";

// The window the player asked for (0 x 0: the stage fitted to the display) and the game's start.
struct SpineOptions {
    int width = 0, height = 0;
    bool fullscreen = false;
    GameStart game;
    // Runs once the front end is open, before the game is built (LoopProgram::open).
    std::function<void(Engine::FrontEnd&)> open;
};

int RunSpine(Engine::FrontEndKind kind, long long frames, const std::string& screenshot = {},
             const SpineOptions& options = {});
// Plays one compiled story on the dialog screen instead (StorySession); the program ends with it.
// Opens the store scene over the start scene with the game's managers; ends when it closes.
int RunStore(Engine::FrontEndKind kind, long long frames, const std::string& screenshot = {},
             const SpineOptions& options = {});
int RunStory(Engine::FrontEndKind kind, long long frames, const std::string& storyPath, const std::string& screenshot = {},
             const SpineOptions& options = {});

}  // namespace Kalvo::App
