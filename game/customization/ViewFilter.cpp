/*
 * Holds categories with their items in the order given and answers lookups through an index built
 * on first use. Map builds that index from groups and caches it; the category queries go through
 * it, and GetItems uses the position found there to reach back into groups. The cached index is
 * not refreshed here, so groups must not change after the first lookup.
 */
#include "game/customization/ViewFilter.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "game/core/Extenssions.h"

namespace Kalvo::Model::Customization {

using Utils::SHash;

ViewFilter::ViewFilter(SHash id, const std::vector<SHashSelector>& selectors) : hashID(id) {
    // Selectors of one category need not be adjacent: (a, 1), (b, 2), (a, 3) gives a with 1 and 3,
    // then b with 2. Repeated items are kept.
    for (const auto& s : selectors) {
        // A category named without an item is skipped and makes no group of its own.
        if (!s.IsComplete()) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.hash == s.groupHash; });
        if (it == groups.end()) {
            groups.push_back({s.groupHash, {}});
            // push_back may have moved the storage, so the iterator is taken afresh.
            it = groups.end() - 1;
        }
        it->items.push_back(s.spriteHash);
    }
}

const ViewFilter::Dict& ViewFilter::Map() const {
    if (__dict) return *__dict;
    // Built in a local and stored only when complete, so a duplicate category throws on each call
    // and never leaves half an index behind.
    Dict d;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (!d.index.emplace(g.hash, i).second)
            throw Engine::ArgumentError("ViewFilter: category '" + g.hash.ToString() + "' listed twice in filter '" +
                                        hashID.ToString() + "'");
        d.order.push_back(g.hash);
    }
    __dict = std::move(d);
    return *__dict;
}

int ViewFilter::CountGroup() const { return static_cast<int>(Map().order.size()); }

std::vector<SHash> ViewFilter::GetCategories() const { return Map().order; }

// The result refers into groups, so it is valid only while the filter lives and its groups stay
// unchanged.
const std::vector<SHash>& ViewFilter::GetItems(const SHash& cat) const {
    const auto& m = Map().index;
    auto it = m.find(cat);
    if (it == m.end())
        throw Engine::KeyNotFoundError("ViewFilter: no category '" + cat.ToString() + "' in filter '" + hashID.ToString() + "'");
    return groups[it->second].items;
}

const SHash& ViewFilter::GetFirstItem(const SHash& cat) const {
    const auto& items = GetItems(cat);
    if (items.empty())
        throw Engine::InvalidOperationError("ViewFilter: category '" + cat.ToString() + "' has no items");
    return items.front();
}

bool ViewFilter::HasCategory(const SHash& cat) const { return Map().index.count(cat) > 0; }

bool ViewFilter::HasItem(const SHash& cat, const SHash& item) const {
    // GetItems throws for an unknown category, while here that is simply a false.
    if (!HasCategory(cat)) return false;
    const auto& items = GetItems(cat);
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::vector<SHashSelector> ViewFilter::GetSelectorsOfCategory(const SHash& cat) const {
    std::vector<SHashSelector> out;
    for (const auto& item : GetItems(cat)) out.emplace_back(cat, item);
    return out;
}

void ViewFilter::ThrowIfEmpty() const {
    ExtenssionsAssertables::ThrowIfEmpty(hashID);
    // Only categories are counted, so a filter whose categories have no items still passes.
    if (CountGroup() == 0) throw Engine::InvalidOperationError("ViewFilter: filter empty");
}

std::string ViewFilter::ToString() const {
    std::string out = "Filter: " + hashID.ToString() + "\n";
    // Gives one line per category, such as "<hats> [cap, beanie]"; a category without items shows
    // "[]".
    for (const auto& cat : GetCategories()) {
        out += "<" + cat.ToString() + "> [";
        const auto& items = GetItems(cat);
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i].ToString();
        out += "]\n";
    }
    return out;
}

}  // namespace Kalvo::Model::Customization
