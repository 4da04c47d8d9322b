#pragma once
// Runs the application spine: the start scene (the audio manager and the scene loader) with the
// application runner and its endless flow loop, in the chosen front end, for `frames` frames
// (-1: until the player quits). Returns the exit status: 1 when start-up or the loop failed.
#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

inline constexpr const char* kStartScene = "Scenes/Start.scene";

int RunSpine(Engine::FrontEndKind kind, long long frames);

}  // namespace Kalvo::App
