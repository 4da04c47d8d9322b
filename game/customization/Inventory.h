#pragma once
// What the player owns and wears in one story, per category: the person inventory (the hero's
// looks) or the car inventory (the player car's parts). Saved inside the story profile.
#include <vector>

#include "engine/async/Event.h"
#include "game/customization/InventoryCategory.h"
#include "game/customization/InventorySnapshot.h"
#include "game/customization/SHashSelector.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Model::Customization {

class Inventory final : public IRestorable<InventorySnapshot> {
public:
    using CategoryBase = InventoryCategoryBase;
    using Category = InventoryCategory;
    using Snapshot = InventorySnapshot;

    // Raised after the owner changes, an item is added or an item is equipped.
    Engine::Event<> OnChanged;

    const SHash& GetOwner() const { return owner; }
    void SetOwner(SHash hash);

    bool HasCategory(const SHash& cat) const { return FindCategoryIndex(cat) >= 0; }
    int FindCategoryIndex(const SHash& cat) const;
    // A missing category is the InvalidProgramError "no category '<id>' found".
    Category& GetCategory(const SHash& cat);
    const Category& GetCategory(const SHash& cat) const;

    bool HasItem(const SHash& cat, const SHash& item) const { return GetCategory(cat).HasItem(item); }
    bool ItemOwned(const SHash& cat, const SHash& item) const { return HasItem(cat, item); }
    bool ItemOwned(const SHashSelector& s) const { return HasItem(s.groupHash, s.spriteHash); }
    // In any owned category.
    bool HasItem(const SHash& item) const;
    SHash GetEquippedItem(const SHash& cat) const { return GetCategory(cat).eqpd; }

    // Owned categories' items in order, then the seen-premium categories' items.
    std::vector<SHashSelector> GetOwnedItems() const;
    // One selector per owned category; None as the item where nothing is equipped.
    std::vector<SHashSelector> GetEquippedItemAll() const;

    void AddItem(const SHash& cat, const SHash& item);
    void AddItem(const SHashSelector& s) { AddItem(s.groupHash, s.spriteHash); }
    // The item must be owned (InvalidOperationError otherwise, with no change and no event).
    void EquipItem(const SHash& cat, const SHash& item);
    void EquipItem(const SHashSelector& s) { EquipItem(s.groupHash, s.spriteHash); }

    bool HasPremiumSeenCategory(const SHash& cat) const { return FindPremiumSeenCategoryIndex(cat) >= 0; }
    bool HasPremiumSeenItem(const SHash& cat, const SHash& item) const;
    // Like HasPremiumSeenItem, but a missing category is "no seen premium category '<id>' found".
    bool HasSeenPremiumItem(const SHash& cat, const SHash& item) const;
    void RemoveSeenPremiumItem(const SHash& cat, const SHash& item);
    CategoryBase& GetPremiumSeenCategory(const SHash& cat);
    int FindPremiumSeenCategoryIndex(const SHash& cat) const;
    CategoryBase& AppendPremiumSeenCategory(const SHash& cat);
    Category& AppendCategory(const SHash& cat);

    const std::vector<Category>& categories() const { return cats; }
    const std::vector<CategoryBase>& premiumSeenCategories() const { return seenPremiums; }

    Snapshot TakeSnapshot() override;
    // Replaces the contents (after the old hair layout is patched); raises no event.
    void ApplySnapshot(const Snapshot& snapshot) override;
    // Splits a legacy "hair" category's equipped "<type>_<colour>" into hair colour and hair type.
    static void PatchSnapshot(Snapshot& snapshot);

private:
    SHash owner;
    std::vector<Category> cats;
    std::vector<CategoryBase> seenPremiums;
};

}  // namespace Kalvo::Model::Customization
