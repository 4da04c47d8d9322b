#pragma once
// The story's authored view filters, at catalog address "story/viewfilters":
//   {"_hash": {"_str": "viewfilters"}, "_knownFilters": [ <ViewFilter>, ... ]}
// and the filter a wardrobe or garage visit uses: the one the story asked for (ActiveFilter),
// else everything the player owns.
#include <vector>

#include "game/core/SHash.h"
#include "game/customization/ViewFilter.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::Customization { class Inventory; }

namespace Kalvo::Model::DB {

class ViewFilterProvider : public AssetItem {
public:
    // The filter the running story command asked for; None when the visit names none.
    static inline Utils::SHash ActiveFilter;

    std::vector<Customization::ViewFilter> _knownFilters;

    static constexpr const char* kDefaultFilterId = "default-game-start";

    // The active filter when one is set, else the filter of the story profile's person / car inventory.
    Customization::ViewFilter GetWardrobeFilter() const;
    Customization::ViewFilter GetGarageFilter() const;
    Customization::ViewFilter GetWardrobeProfileFilter() const;
    Customization::ViewFilter GetGarageProfileFilter() const;
    // The same with the inventory given (the profile-free core of the four above).
    Customization::ViewFilter GetWardrobeFilter(const Customization::Inventory& person) const;
    Customization::ViewFilter GetGarageFilter(const Customization::Inventory& car) const;
    static Customization::ViewFilter GetProfileFilter(const Customization::Inventory& inventory);

    // The first known filter with the id; "no filter with id <id>" (ArgumentError) otherwise.
    const Customization::ViewFilter& GetWithHash(const Utils::SHash& id) const;

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("_knownFilters", _knownFilters);
    }
};

}  // namespace Kalvo::Model::DB
