#pragma once
// The one frame loop of the kalvo program, for the game and the interface demo alike: opens the
// chosen front end, lets the program build its scenes, then runs frames until the count is
// reached, the player quits or the program fails. Every way out, a thrown frame included, runs
// the program's `end` once. A failure is one line on stderr ("kalvo: ..."), shown in the window
// on an error screen first.
#include <functional>
#include <optional>
#include <string>

#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

struct LoopProgram {
    // Runs once the front end is open, before `build` (a recorded or replayed session hooks in).
    std::function<void(Engine::FrontEnd&)> open;
    // Builds the scenes before the first frame; an exception is a start-up failure.
    std::function<void()> build;
    // Asked after every frame: the failure that ends the run, if any ("cannot start: ...").
    std::function<std::optional<std::string>()> failure;
    // Runs once on every way out; answers a failure of its own, if any.
    std::function<std::optional<std::string>()> end;
    // Where to write a PNG of the last frame on the way out (before `end`); none when empty.
    std::string screenshot;
    // The window's size in points (0: the stage's, fitted to the display) and whether it fills it.
    int width = 0, height = 0;
    bool fullscreen = false;
};

// `frames` -1 runs until the player quits. Returns the exit status: 0, or 1 after a failure.
int RunFrontEndLoop(Engine::FrontEndKind kind, long long frames, const LoopProgram& program);

}  // namespace Kalvo::App
