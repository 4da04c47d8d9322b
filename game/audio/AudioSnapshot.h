#pragma once
// The music and ambient sounds playing when progress was saved; stored inside the restore point
// as {"mus": [...], "amb": [...]} and replayed when a saved story resumes.
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/audio/SourceState.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Audio {

struct AudioSnapshot : Model::ISnapshot {
    std::vector<SourceState> mus;
    std::vector<SourceState> amb;
    void Fields(Engine::Visitor& v) { v("mus", mus)("amb", amb); }
    friend bool operator==(const AudioSnapshot&, const AudioSnapshot&) = default;
};

}  // namespace Kalvo::Audio
