#pragma once
// The person manager's part of a restore point: every person's state, stored under "outfit" as
// {"states": [...]}.
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/persistence/ISnapshot.h"
#include "game/persistence/PersonState.h"

namespace Kalvo::Model {

struct PersonManagerSnapshot : ISnapshot {
    std::vector<PersonState> states;
    void Fields(Engine::Visitor& v) { v("states", states); }
};

}  // namespace Kalvo::Model
