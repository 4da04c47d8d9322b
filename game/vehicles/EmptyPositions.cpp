/*
 * Treats the eleven named anchors as one ordered list, so that copying and filling them are plain
 * loops pairing entries by index.
 */
#include "game/vehicles/EmptyPositions.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

// SetData's array must follow this order. The pointers lead to the members themselves, so writing
// through one rebinds the anchor.
std::array<Engine::Ref<Engine::Transform>*, 11> EmptyPositions::Anchors() {
    return {&fl, &fr, &rl, &rr, &driver, &passenger, &rear_passenger, &dashboard, &nitro_tank_a, &nitro_tank_b, &card};
}

void EmptyPositions::SetPositions(const EmptyPositions* other) {
    if (!other) return;
    auto mine = Anchors();
    auto theirs = const_cast<EmptyPositions*>(other)->Anchors();
    // An anchor missing on either side is skipped, leaving this one where it was.
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (*mine[i] && *theirs[i]) (*mine[i])->SetPosition((*theirs[i])->position());
}

void EmptyPositions::SetData(const std::array<Engine::Transform*, 11>& anchors) {
    auto mine = Anchors();
    for (std::size_t i = 0; i < mine.size(); ++i) *mine[i] = anchors[i];
}

void EmptyPositions::Fields(Engine::Visitor& v) {
    v("fl", fl)("fr", fr)("rl", rl)("rr", rr)("driver", driver)("passenger", passenger)("rear_passenger", rear_passenger);
    v("dashboard", dashboard)("nitro_tank_a", nitro_tank_a)("nitro_tank_b", nitro_tank_b)("card", card);
}

}  // namespace Kalvo::Controller
