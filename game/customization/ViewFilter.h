#pragma once
// What one wardrobe or garage visit offers: categories in display order, each with the item ids
// that may be tried on. Authored in the view-filter asset as
//   {"hashID": {"_str": "f1"}, "groups": [{"hash": {"_str": "hair_type"},
//                                           "items": [{"_str": "long"}, {"_str": "bob"}]}]}
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"

namespace Kalvo::Model::Customization {

class ViewFilter {
public:
    struct Group {
        Utils::SHash hash;                // category id
        std::vector<Utils::SHash> items;  // in display order, duplicates as authored
        void Fields(Engine::Visitor& v) { v("hash", hash)("items", items); }
    };

    Utils::SHash hashID;

    ViewFilter() = default;
    // Keeps the complete selectors, grouped by category in order of first appearance.
    ViewFilter(Utils::SHash id, const std::vector<SHashSelector>& selectors);

    // Read-only: only the constructor and reading change the groups, so the map cannot go stale.
    const std::vector<Group>& Groups() const { return groups; }

    const Utils::SHash& Hash() const { return hashID; }
    int CountGroup() const;
    bool IsValid() const { return CountGroup() > 0 && hashID.IsValid(); }

    std::vector<Utils::SHash> GetCategories() const;
    // A category the filter lacks is a KeyNotFoundError.
    const std::vector<Utils::SHash>& GetItems(const Utils::SHash& cat) const;
    const Utils::SHash& GetFirstItem(const Utils::SHash& cat) const;
    bool HasCategory(const Utils::SHash& cat) const;
    bool HasItem(const Utils::SHash& cat, const Utils::SHash& item) const;
    std::vector<SHashSelector> GetSelectorsOfCategory(const Utils::SHash& cat) const;

    // Invalid id: the shared assertion error; no categories: "ViewFilter: filter empty".
    void ThrowIfEmpty() const;
    // "Filter: <id>" then "<category> [item, item]" per category, each line ended.
    std::string ToString() const;

    void Fields(Engine::Visitor& v) {
        // Before reading: a read that fails half-way must not leave the old map behind.
        if (v.Reading()) __dict.reset();
        v("hashID", hashID)("groups", groups);
    }

private:
    std::vector<Group> groups;
    // Positions in groups rather than pointers into it, so copies and moves carry a valid map.
    struct Dict {
        std::vector<Utils::SHash> order;
        std::unordered_map<Utils::SHash, std::size_t> index;
    };
    // Built from groups on first use; two groups with one category id are an ArgumentError.
    const Dict& Map() const;
    mutable std::optional<Dict> __dict;
};

}  // namespace Kalvo::Model::Customization
