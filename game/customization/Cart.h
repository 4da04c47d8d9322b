#pragma once
// The state of one wardrobe or garage visit: the item tried on in every category of the visit's
// filter, and from that the premium (priced, not owned) selections and their total in coins.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"
#include "game/customization/ViewFilter.h"

namespace Kalvo::Model::DB { class PriceProvider; }

namespace Kalvo::Model::Customization {

class Inventory;

class Cart {
public:
    // The filter must not be empty (ViewFilter::ThrowIfEmpty); every category starts at its first item.
    Cart(ViewFilter filter, std::shared_ptr<const DB::PriceProvider> price, Inventory& inventory);

    const ViewFilter& Filter() const { return _filter; }
    const DB::PriceProvider& Price() const { return *_price; }
    Inventory& GetInventory() const { return _inventory; }
    const Utils::SHash& FirstCategory() const;

    // Both ids must be valid. A category outside the filter is kept but never reported.
    void SelectItem(const Utils::SHash& cat, const Utils::SHash& item);
    void SelectItem(const SHashSelector& selector) { SelectItem(selector.groupHash, selector.spriteHash); }
    // A category never selected is a KeyNotFoundError.
    const Utils::SHash& GetSelectedOfCategory(const Utils::SHash& cat) const;
    const std::vector<Utils::SHash>& GetItemsOfCategory(const Utils::SHash& cat) const { return _filter.GetItems(cat); }
    const Utils::SHash& GetFirstOfCategory(const Utils::SHash& cat) const { return _filter.GetFirstItem(cat); }

    // (category, selected item) per filter category, in filter order.
    std::vector<SHashSelector> GetSelectedItemsAll() const;
    // The selections that have a price and are not owned in their category, in filter order.
    std::vector<SHashSelector> GetSelectedPremiumItems() const;
    // Their prices summed; a total that a coin count (int) cannot hold is an ArgumentError.
    int GetSelectedPremiumItemsPrice() const;

private:
    const ViewFilter _filter;
    std::shared_ptr<const DB::PriceProvider> _price;
    Inventory& _inventory;
    std::unordered_map<Utils::SHash, Utils::SHash> _selected;
};

}  // namespace Kalvo::Model::Customization
