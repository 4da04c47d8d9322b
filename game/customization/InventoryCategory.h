#pragma once
// One category of an inventory: its id and the item ids it holds (no duplicates, insertion order);
// the owned kind also names the equipped item.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::Customization {

using Utils::SHash;

struct InventoryCategoryBase {
    SHash hash;
    std::vector<SHash> itms;

    // For readers; a category made by code goes through the checked constructor.
    InventoryCategoryBase() = default;
    // An invalid id is the shared assertion error.
    explicit InventoryCategoryBase(SHash id);

    const SHash& Hash() const { return hash; }
    bool IsValid() const { return hash.IsValid(); }
    bool HasItem(const SHash& item) const { return std::find(itms.begin(), itms.end(), item) != itms.end(); }
    std::vector<SHash> GetAllItems() const { return itms; }
    void AddItem(const SHash& item) {
        if (!HasItem(item)) itms.push_back(item);
    }
    void RemoveItem(const SHash& item) { std::erase(itms, item); }

    void Fields(Engine::Visitor& v) { v("hash", hash)("itms", itms); }
    friend bool operator==(const InventoryCategoryBase&, const InventoryCategoryBase&) = default;
};

struct InventoryCategory : InventoryCategoryBase {
    SHash eqpd;  // None, or one of itms

    InventoryCategory() = default;
    explicit InventoryCategory(SHash id) : InventoryCategoryBase(id) {}

    const SHash& EquippedItem() const { return eqpd; }
    // An item the category does not own is an InvalidOperationError; nothing changes then.
    void EquipItem(const SHash& item);
    void UnequipItem() { eqpd = SHash::None; }

    void Fields(Engine::Visitor& v) { v("hash", hash)("itms", itms)("eqpd", eqpd); }
    friend bool operator==(const InventoryCategory&, const InventoryCategory&) = default;
};

}  // namespace Kalvo::Model::Customization
