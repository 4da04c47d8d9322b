#pragma once
// The UI demo (kalvo --demo-ui): loads the demo scene and runs it in the chosen front end for
// `frames` frames (-1 = until the window closes or "q" is typed). Returns the exit code.
#include "engine/render/FrontEnd.h"

namespace Kalvo::View {

int RunUiDemo(Engine::FrontEndKind kind, long long frames);

}  // namespace Kalvo::View
