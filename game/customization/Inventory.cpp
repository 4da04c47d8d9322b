/*
 * Keeps owned categories, each with its equipped item, in one list and premium items on offer in
 * another. AddItem puts an item in the first and takes it off the second, and snapshots copy both
 * lists with the owner. OnChanged comes only from SetOwner, AddItem and EquipItem, so a change
 * made through a reference from GetCategory or an append method goes unannounced.
 */
#include "game/customization/Inventory.h"

#include "engine/core/Errors.h"
#include "game/core/CLog.h"

namespace Kalvo::Model::Customization {

namespace {

// Scans in order and returns the first match, or -1. It serves both lists because their element
// types each have a hash.
template <class C>
int IndexOf(const std::vector<C>& list, const SHash& cat) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].hash == cat) return static_cast<int>(i);
    return -1;
}

[[noreturn]] void NoCategory(const SHash& cat) {
    throw Engine::InvalidProgramError("no category '" + cat.ToString() + "' found");
}

[[noreturn]] void NoSeenCategory(const SHash& cat) {
    throw Engine::InvalidProgramError("no seen premium category '" + cat.ToString() + "' found");
}

}  // namespace

void Inventory::SetOwner(SHash hash) {
    owner = hash;
    OnChanged();
}

int Inventory::FindCategoryIndex(const SHash& cat) const { return IndexOf(cats, cat); }

Inventory::Category& Inventory::GetCategory(const SHash& cat) {
    const int i = FindCategoryIndex(cat);
    if (i < 0) NoCategory(cat);
    return cats[static_cast<std::size_t>(i)];
}

const Inventory::Category& Inventory::GetCategory(const SHash& cat) const {
    const int i = FindCategoryIndex(cat);
    if (i < 0) NoCategory(cat);
    return cats[static_cast<std::size_t>(i)];
}

// Unlike the version that takes a category, this one never throws for a missing category; it just
// finds nothing.
bool Inventory::HasItem(const SHash& item) const {
    for (const auto& c : cats)
        if (c.HasItem(item)) return true;
    return false;
}

// Being in this result does not prove ownership, as seen premium items are included; HasItem looks
// at the owned categories alone.
std::vector<SHashSelector> Inventory::GetOwnedItems() const {
    std::vector<SHashSelector> out;
    for (const auto& c : cats)
        for (const auto& item : c.itms) out.emplace_back(c.hash, item);
    for (const auto& c : seenPremiums)
        for (const auto& item : c.itms) out.emplace_back(c.hash, item);
    return out;
}

std::vector<SHashSelector> Inventory::GetEquippedItemAll() const {
    std::vector<SHashSelector> out;
    out.reserve(cats.size());
    for (const auto& c : cats) out.emplace_back(c.hash, c.eqpd);
    return out;
}

void Inventory::AddItem(const SHash& cat, const SHash& item) {
    // The first item of a new category creates that category, so callers need not append it
    // beforehand.
    Category& c = HasCategory(cat) ? GetCategory(cat) : AppendCategory(cat);
    c.AddItem(item);
    // A bought premium item is no longer on offer as one.
    RemoveSeenPremiumItem(cat, item);
    OnChanged();
}

void Inventory::EquipItem(const SHash& cat, const SHash& item) {
    GetCategory(cat).EquipItem(item);
    OnChanged();
}

bool Inventory::HasPremiumSeenItem(const SHash& cat, const SHash& item) const {
    const int i = FindPremiumSeenCategoryIndex(cat);
    return i >= 0 && seenPremiums[static_cast<std::size_t>(i)].HasItem(item);
}

bool Inventory::HasSeenPremiumItem(const SHash& cat, const SHash& item) const {
    const int i = FindPremiumSeenCategoryIndex(cat);
    if (i < 0) NoSeenCategory(cat);
    return seenPremiums[static_cast<std::size_t>(i)].HasItem(item);
}

// A missing category is ignored here because AddItem calls this for ordinary items too. A category
// that loses its last item stays in the list.
void Inventory::RemoveSeenPremiumItem(const SHash& cat, const SHash& item) {
    const int i = FindPremiumSeenCategoryIndex(cat);
    if (i >= 0) seenPremiums[static_cast<std::size_t>(i)].RemoveItem(item);
}

Inventory::CategoryBase& Inventory::GetPremiumSeenCategory(const SHash& cat) {
    const int i = FindPremiumSeenCategoryIndex(cat);
    if (i < 0) NoSeenCategory(cat);
    return seenPremiums[static_cast<std::size_t>(i)];
}

int Inventory::FindPremiumSeenCategoryIndex(const SHash& cat) const { return IndexOf(seenPremiums, cat); }

Inventory::CategoryBase& Inventory::AppendPremiumSeenCategory(const SHash& cat) {
    seenPremiums.emplace_back(cat);
    return seenPremiums.back();
}

// Does not look for an existing category. Lookups would find only the first of two with the same
// id, so test HasCategory beforehand, as AddItem does. The returned reference holds only until the
// next append, which may move the vector's storage.
Inventory::Category& Inventory::AppendCategory(const SHash& cat) {
    cats.emplace_back(cat);
    return cats.back();
}

Inventory::Snapshot Inventory::TakeSnapshot() {
    Snapshot s;
    s.ownr = owner;
    s.cats = cats;
    s.premsCanBuy = seenPremiums;
    return s;
}

void Inventory::ApplySnapshot(const Snapshot& snapshot) {
    // Works on a copy, since the patch rewrites the category list and the caller's snapshot is
    // const.
    Snapshot s = snapshot;
    PatchSnapshot(s);
    owner = s.ownr;
    cats = std::move(s.cats);
    seenPremiums = std::move(s.premsCanBuy);
}

// Edits the snapshot in place. One without the old hair category, or with nothing equipped in it,
// is left alone, so a snapshot already split is not split again.
void Inventory::PatchSnapshot(Snapshot& snapshot) {
    const int i = IndexOf(snapshot.cats, SHash::Hair);
    if (i < 0) return;
    const SHash equipped = snapshot.cats[static_cast<std::size_t>(i)].eqpd;
    if (!equipped.IsValid()) return;
    const std::string& text = equipped.ToString();
    // Cuts at the last underscore, so the type may contain others: "bob_long_red" gives type
    // "bob_long" and colour "red". "_red" and "bob_" lack a part and are refused.
    const auto cut = text.rfind('_');
    // "<type>_<colour>" with both parts present; anything else cannot be split and stays as it is.
    if (cut == std::string::npos || cut == 0 || cut + 1 == text.size()) {
        CLog::Error("Inventory: Snapshot Patch skipped, cannot split '" + text + "'");
        return;
    }
    const std::string type = text.substr(0, cut), colour = text.substr(cut + 1);
    std::vector<Category> list;
    // One category goes and two come, hence the one extra place.
    list.reserve(snapshot.cats.size() + 1);
    for (std::size_t k = 0; k < snapshot.cats.size(); ++k)
        if (static_cast<int>(k) != i) list.push_back(std::move(snapshot.cats[k]));
    for (const auto& [cat, item] : {std::pair{SHash::HairColor, SHash(colour)}, std::pair{SHash::HairType, SHash(type)}}) {
        Category c(cat);
        // The item is added first because equipping requires it to be owned. Only the equipped
        // hair is carried over into the new categories.
        c.AddItem(item);
        c.EquipItem(item);
        list.push_back(std::move(c));
    }
    snapshot.cats = std::move(list);
    CLog::Error("Inventory: Snapshot Patch '" + type + "' '" + colour + "'");
}

}  // namespace Kalvo::Model::Customization
