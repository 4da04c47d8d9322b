#pragma once
// A list value: a set of items (origin list, item name, value) kept in insertion order.
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

class ListDefinitions;
struct ListDefinition;

struct InkListItem {
    std::string originName;  // empty when unknown ("?" in saved states)
    std::string itemName;
    int value = 0;
    std::string fullName() const { return (originName.empty() ? "?" : originName) + "." + itemName; }
};

class InkList {
public:
    std::vector<InkListItem> items;
    // Origins remembered for an empty list, so that LIST_ALL and LIST_INVERT still know them.
    std::vector<std::string> initialOriginNames;

    size_t Count() const { return items.size(); }
    bool Contains(std::string_view origin, std::string_view item) const;
    void Add(InkListItem item);  // replaces the value of an existing item in place
    void Remove(std::string_view origin, std::string_view item);

    // The origin names of the items, or the initial ones when empty.
    std::vector<std::string> OriginNames() const;
    std::vector<const ListDefinition*> Origins(const ListDefinitions& defs) const;

    const InkListItem* MaxItem() const;
    const InkListItem* MinItem() const;
    std::vector<const InkListItem*> Ordered() const;

    InkList Union(const InkList& other) const;
    InkList Intersect(const InkList& other) const;
    InkList Without(const InkList& other) const;
    bool ContainsAll(const InkList& other) const;
    bool Equals(const InkList& other) const;
    bool GreaterThan(const InkList& other) const;
    bool GreaterThanOrEquals(const InkList& other) const;
    bool LessThan(const InkList& other) const;
    bool LessThanOrEquals(const InkList& other) const;
    InkList MaxAsList() const;
    InkList MinAsList() const;
    InkList Inverse(const ListDefinitions& defs) const;
    InkList All(const ListDefinitions& defs) const;
    InkList SubRange(double minValue, double maxValue) const;

    // Item names in value order, joined by ", ".
    std::string ToString() const;
};

}  // namespace Ink
