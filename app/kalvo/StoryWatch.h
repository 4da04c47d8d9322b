#pragma once
// The live preview of an ink source: compiles it with the project's compiler and plays it; on
// every save of the source compiles it again and plays on from the restore point, moved to the
// nearest knot or stitch where the new build lost its place. The compiler's errors show over
// the screen instead of ending the preview.
#include <functional>
#include <string>

#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

// `open` runs once the front end is open (LoopProgram::open).
int RunStoryWatch(Engine::FrontEndKind kind, long long frames, const std::string& inkPath, const std::string& screenshot,
                  std::function<void(Engine::FrontEnd&)> open = {});

}  // namespace Kalvo::App
