#pragma once
// The story host's part of a restore point: the runtime's own state text and the warmup record
// of the stage at that moment; stored as {"state": "...", "warmup": {...}}.
#include <string>

#include "engine/serialize/Visitor.h"
#include "game/persistence/ISnapshot.h"
#include "game/story/WarmupInfo.h"

namespace Kalvo::Model::Ink {

struct InkSnapshot : ISnapshot {
    std::string state;
    WarmupInfo warmup;
    void Fields(Engine::Visitor& v) { v("state", state)("warmup", warmup); }
};

}  // namespace Kalvo::Model::Ink
