#pragma once
// The content of "/sprof.dt": the car inventory, then the person inventory.
#include "engine/serialize/Visitor.h"
#include "game/customization/InventorySnapshot.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Model {

struct StoryProfileSnapshot : ISnapshot {
    Customization::InventorySnapshot icar;
    Customization::InventorySnapshot iprs;

    void Fields(Engine::Visitor& v) { v("icar", icar)("iprs", iprs); }
    friend bool operator==(const StoryProfileSnapshot&, const StoryProfileSnapshot&) = default;
};

}  // namespace Kalvo::Model
