#pragma once
// Runs the application spine: the start scene with the application runner and its endless flow
// loop, in the chosen front end, for `frames` frames (-1: until the player quits).
#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

int RunSpine(Engine::FrontEndKind kind, long long frames);

}  // namespace Kalvo::App
