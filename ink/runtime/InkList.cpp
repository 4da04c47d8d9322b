/*
 * Implements list values as vectors searched linearly, where origin and item name together
 * identify an item and its value plays no part. Set operations build new lists and leave their
 * operands alone, while Add and Remove change the list in place. The ordering comparisons look at
 * the lowest and highest values of each side. Operations that need whole definitions go from
 * origin names through ListDefinitions, which is why an empty list depends on initialOriginNames.
 */
#include "ink/runtime/InkList.h"

#include <algorithm>

#include "ink/runtime/ListDefinition.h"

namespace Ink {

bool InkList::Contains(std::string_view origin, std::string_view item) const {
    for (auto& i : items) if (i.itemName == item && i.originName == origin) return true;
    return false;
}

void InkList::Add(InkListItem item) {
    for (auto& i : items)
        if (i.itemName == item.itemName && i.originName == item.originName) { i.value = item.value; return; }
    items.push_back(std::move(item));
}

void InkList::Remove(std::string_view origin, std::string_view item) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].itemName == item && items[i].originName == origin) { items.erase(items.begin() + long(i)); return; }
}

std::vector<std::string> InkList::OriginNames() const {
    if (items.empty()) return initialOriginNames;
    std::vector<std::string> names;
    names.reserve(items.size());
    for (auto& i : items) names.push_back(i.originName);
    return names;
}

std::vector<const ListDefinition*> InkList::Origins(const ListDefinitions& defs) const {
    std::vector<const ListDefinition*> result;
    for (auto& n : OriginNames()) {
        const ListDefinition* d = defs.Find(n);
        // Names without a definition are dropped, and several items of one origin yield it once,
        // in order of first appearance.
        if (d && std::find(result.begin(), result.end(), d) == result.end()) result.push_back(d);
    }
    return result;
}

const InkListItem* InkList::MaxItem() const {
    const InkListItem* m = nullptr;
    // The strict comparison lets the earliest inserted item win a tie. An empty list gives null.
    for (auto& i : items) if (!m || i.value > m->value) m = &i;
    return m;
}

const InkListItem* InkList::MinItem() const {
    const InkListItem* m = nullptr;
    for (auto& i : items) if (!m || i.value < m->value) m = &i;
    return m;
}

std::vector<const InkListItem*> InkList::Ordered() const {
    std::vector<const InkListItem*> o;
    o.reserve(items.size());
    for (auto& i : items) o.push_back(&i);
    // Equal values are ordered by origin name, and the stable sort keeps insertion order beyond
    // that. The pointers refer into items, so they hold until the list is next changed.
    std::stable_sort(o.begin(), o.end(), [](const InkListItem* a, const InkListItem* b) {
        if (a->value != b->value) return a->value < b->value;
        return a->originName < b->originName;
    });
    return o;
}

InkList InkList::Union(const InkList& other) const {
    InkList r = *this;
    for (auto& i : other.items) r.Add(i);
    return r;
}

InkList InkList::Intersect(const InkList& other) const {
    InkList r;
    for (auto& i : items) if (other.Contains(i.originName, i.itemName)) r.items.push_back(i);
    return r;
}

InkList InkList::Without(const InkList& other) const {
    // Copying first carries initialOriginNames over, which the result falls back on if the last
    // item goes.
    InkList r = *this;
    for (auto& i : other.items) r.Remove(i.originName, i.itemName);
    return r;
}

bool InkList::ContainsAll(const InkList& other) const {
    // An empty list on either side gives false, so the empty list does not count as contained.
    if (other.items.empty() || items.empty()) return false;
    for (auto& i : other.items) if (!Contains(i.originName, i.itemName)) return false;
    return true;
}

bool InkList::Equals(const InkList& other) const {
    // With equal sizes, checking one direction is enough, provided items holds no duplicates.
    if (other.items.size() != items.size()) return false;
    for (auto& i : items) if (!other.Contains(i.originName, i.itemName)) return false;
    return true;
}

bool InkList::GreaterThan(const InkList& o) const {
    if (items.empty()) return false;
    if (o.items.empty()) return true;
    // The whole range must lie above the other: values 3,4 beat 1,2, but 2,4 do not, since 2 > 2
    // fails.
    return MinItem()->value > o.MaxItem()->value;
}
bool InkList::GreaterThanOrEquals(const InkList& o) const {
    if (items.empty()) return false;
    if (o.items.empty()) return true;
    // Compares the two ends separately, so this is not "greater or equal": 2,4 against 1,3 passes
    // here but fails GreaterThan. Two empty lists give false.
    return MinItem()->value >= o.MinItem()->value && MaxItem()->value >= o.MaxItem()->value;
}
bool InkList::LessThan(const InkList& o) const {
    if (o.items.empty()) return false;
    if (items.empty()) return true;
    return MaxItem()->value < o.MinItem()->value;
}
bool InkList::LessThanOrEquals(const InkList& o) const {
    if (o.items.empty()) return false;
    if (items.empty()) return true;
    return MaxItem()->value <= o.MaxItem()->value && MinItem()->value <= o.MinItem()->value;
}

InkList InkList::MaxAsList() const {
    InkList r;
    if (auto* m = MaxItem()) r.items.push_back(*m);
    return r;
}
InkList InkList::MinAsList() const {
    InkList r;
    if (auto* m = MinItem()) r.items.push_back(*m);
    return r;
}

InkList InkList::Inverse(const ListDefinitions& defs) const {
    InkList r;
    // Origins lists a definition once, so its items can be appended without a duplicate check.
    for (auto* def : Origins(defs))
        for (auto& it : def->items)
            if (!Contains(def->name, it.first)) r.items.push_back({def->name, it.first, it.second});
    return r;
}

InkList InkList::All(const ListDefinitions& defs) const {
    InkList r;
    for (auto* def : Origins(defs))
        for (auto& it : def->items) r.Add({def->name, it.first, it.second});
    return r;
}

InkList InkList::SubRange(double minValue, double maxValue) const {
    InkList r;
    if (items.empty()) return r;
    // Remembered so that a range matching nothing still knows its origins.
    r.initialOriginNames = OriginNames();
    for (auto* i : Ordered())
        if (i->value >= minValue && i->value <= maxValue) r.items.push_back(*i);
    return r;
}

std::string InkList::ToString() const {
    std::string s;
    bool first = true;
    for (auto* i : Ordered()) {
        if (!first) s += ", ";
        first = false;
        s += i->itemName;
    }
    return s;
}

}  // namespace Ink
