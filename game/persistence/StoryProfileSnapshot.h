#pragma once
// The content of "/sprof.dt": the car inventory, then the person inventory, then the lines the
// player has read in any play of the story (older files have none).
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/customization/InventorySnapshot.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Model {

struct StoryProfileSnapshot : ISnapshot {
    Customization::InventorySnapshot icar;
    Customization::InventorySnapshot iprs;
    std::vector<std::string> read;

    // A profile with no read lines writes what older versions wrote.
    void Fields(Engine::Visitor& v) {
        v("icar", icar)("iprs", iprs);
        if (v.Reading() || !read.empty()) v("read", read);
    }
    friend bool operator==(const StoryProfileSnapshot&, const StoryProfileSnapshot&) = default;
};

}  // namespace Kalvo::Model
