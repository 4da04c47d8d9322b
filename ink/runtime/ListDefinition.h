#pragma once
// A LIST declared in the story: its name and its items with their values, in declaration order.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ink {

struct ListDefinition {
    std::string name;
    std::vector<std::pair<std::string, int>> items;

    const std::pair<std::string, int>* ItemWithValue(int value) const;
    const std::pair<std::string, int>* ItemNamed(std::string_view itemName) const;
};

// Every list definition of a story, with a lookup of unambiguous item names ("item" and "List.item").
class ListDefinitions {
public:
    void Add(ListDefinition def);
    const ListDefinition* Find(std::string_view name) const;
    // The definition and item a bare or qualified item name refers to, or {nullptr, nullptr}.
    std::pair<const ListDefinition*, const std::pair<std::string, int>*> FindSingleItem(std::string_view name) const;
    const std::vector<ListDefinition>& all() const { return lists_; }
    bool empty() const { return lists_.empty(); }

private:
    std::vector<ListDefinition> lists_;
    std::unordered_map<std::string, std::pair<size_t, size_t>> itemCache_;
};

}  // namespace Ink
