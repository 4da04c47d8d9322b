#pragma once
// What one playing source was doing: its clip's name and the position in seconds.
#include <string>

#include "engine/serialize/Visitor.h"

namespace Kalvo::Audio {

struct SourceState {
    std::string clip;
    float time = 0;
    void Fields(Engine::Visitor& v) { v("clip", clip)("time", time); }
    friend bool operator==(const SourceState&, const SourceState&) = default;
};

}  // namespace Kalvo::Audio
