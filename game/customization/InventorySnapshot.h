#pragma once
// The saved form of an inventory: owner, owned categories and the premium items still on offer.
#include <vector>

#include "game/customization/InventoryCategory.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Model::Customization {

struct InventorySnapshot : ISnapshot {
    SHash ownr;
    std::vector<InventoryCategory> cats;
    std::vector<InventoryCategoryBase> premsCanBuy;

    void Fields(Engine::Visitor& v) { v("ownr", ownr)("cats", cats)("premsCanBuy", premsCanBuy); }
    friend bool operator==(const InventorySnapshot&, const InventorySnapshot&) = default;
};

}  // namespace Kalvo::Model::Customization
