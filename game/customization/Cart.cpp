/*
 * Keeps one selected item per category and derives the premium selections and their total from it
 * on request. The constructor fills in the first item of the filter's categories, and SelectItem
 * replaces entries later. Nothing derived is cached, so a change in ownership shows up in the next
 * query.
 */
#include "game/customization/Cart.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "game/core/Extenssions.h"
#include "game/customization/Inventory.h"
#include "game/economy/PriceProvider.h"

namespace Kalvo::Model::Customization {

using Utils::SHash;

Cart::Cart(ViewFilter filter, std::shared_ptr<const DB::PriceProvider> price, Inventory& inventory)
    : _filter(std::move(filter)), _price(std::move(price)), _inventory(inventory) {
    if (!_price) throw Engine::ArgumentError("Cart: no price list");
    _filter.ThrowIfEmpty();
    // Gives all filter categories an entry, which the at() in GetSelectedItemsAll relies on.
    for (const auto& cat : _filter.GetCategories()) _selected[cat] = _filter.GetFirstItem(cat);
}

const SHash& Cart::FirstCategory() const {
    // front() needs a non-empty list; the constructor's check ensures it, and _filter is const
    // afterwards.
    return _filter.Groups().front().hash;
}

void Cart::SelectItem(const SHash& cat, const SHash& item) {
    ExtenssionsAssertables::ThrowIfEmpty(cat);
    ExtenssionsAssertables::ThrowIfEmpty(item);
    _selected[cat] = item;
}

const SHash& Cart::GetSelectedOfCategory(const SHash& cat) const {
    ExtenssionsAssertables::ThrowIfEmpty(cat);
    auto it = _selected.find(cat);
    if (it == _selected.end()) throw Engine::KeyNotFoundError("Cart: nothing selected in category '" + cat.ToString() + "'");
    return it->second;
}

std::vector<SHashSelector> Cart::GetSelectedItemsAll() const {
    std::vector<SHashSelector> out;
    // Walks the filter rather than the map, which gives a stable order and leaves out categories
    // the filter does not have.
    for (const auto& cat : _filter.GetCategories()) out.emplace_back(cat, _selected.at(cat));
    return out;
}

std::vector<SHashSelector> Cart::GetSelectedPremiumItems() const {
    std::vector<SHashSelector> out;
    // Ownership is asked for the pair of category and item, while the price depends on the item id
    // alone.
    for (const auto& s : GetSelectedItemsAll())
        if (_price->HasItem(s.spriteHash) && !_inventory.ItemOwned(s.groupHash, s.spriteHash)) out.push_back(s);
    return out;
}

int Cart::GetSelectedPremiumItemsPrice() const {
    std::int64_t total = 0;  // a few int prices cannot overflow this
    for (const auto& s : GetSelectedPremiumItems()) total += _price->GetPrice(s.spriteHash);
    // Checks before narrowing: two items at 1,500,000,000 total 3,000,000,000, which fits 64 bits
    // but not a 32-bit int, so this throws instead of returning a wrong price.
    if (!std::in_range<int>(total))
        throw Engine::ArgumentError("Cart: the premium total of " + std::to_string(total) + " coins is more than a coin count holds");
    return static_cast<int>(total);
}

}  // namespace Kalvo::Model::Customization
