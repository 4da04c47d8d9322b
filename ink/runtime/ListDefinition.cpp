/*
 * Finds lists and their items by scanning in declaration order, or through a cache that Add fills
 * with each item's bare and qualified name.
 */
#include "ink/runtime/ListDefinition.h"

namespace Ink {

const std::pair<std::string, int>* ListDefinition::ItemWithValue(int value) const {
    for (auto& it : items) if (it.second == value) return &it;
    return nullptr;
}

const std::pair<std::string, int>* ListDefinition::ItemNamed(std::string_view itemName) const {
    for (auto& it : items) if (it.first == itemName) return &it;
    return nullptr;
}

void ListDefinitions::Add(ListDefinition def) {
    // The cache holds positions, not pointers, since lists_ may move its elements as it grows.
    size_t li = lists_.size();
    for (size_t i = 0; i < def.items.size(); ++i) {
        // A later list takes over a bare name it shares with an earlier one.
        itemCache_[def.items[i].first] = {li, i};
        itemCache_[def.name + "." + def.items[i].first] = {li, i};
    }
    lists_.push_back(std::move(def));
}

const ListDefinition* ListDefinitions::Find(std::string_view name) const {
    for (auto& l : lists_) if (l.name == name) return &l;
    return nullptr;
}

std::pair<const ListDefinition*, const std::pair<std::string, int>*> ListDefinitions::FindSingleItem(std::string_view name) const {
    auto it = itemCache_.find(std::string(name));
    if (it == itemCache_.end()) return {nullptr, nullptr};
    const ListDefinition& def = lists_[it->second.first];
    return {&def, &def.items[it->second.second]};
}

}  // namespace Ink
