#pragma once
// The task of a scene whose screen is not built yet (the wardrobe, the garage): it
// completes at once, so the story that opens the scene goes on instead of freezing.
#include "game/minigames/MinigameBase.h"

namespace Kalvo::Controller {

class InstantVisit final : public MinigameBase {
public:
    // The special scene (wardrobe 3, garage 2) this one is, closed when done as those scenes close
    // themselves; -1 for a scene that stays.
    int _specialScene = -1;

    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    void Fields(Engine::Visitor& v) override { v("_specialScene", _specialScene); }
};

}  // namespace Kalvo::Controller
