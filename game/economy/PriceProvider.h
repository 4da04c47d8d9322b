#pragma once
// The story's price list of premium items, at catalog address "story/prices".
// The text has one item a line: "<item id>" (999 coins) or "<item id> <price in coins>";
// lines are trimmed and split at spaces, empty lines skipped, lines of three or more fields
// ignored, and the first line of an id wins. The address may name the text itself (a ".txt"
// file) or a JSON asset {"_hash": {"_str": id}, "premList": "<the text>"}.
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/SHash.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::DB {

class PriceProvider : public AssetItem {
public:
    static constexpr char SEPLF = '\n';
    static constexpr char SEPSP = ' ';

    std::string premList;

    // The id has a price: the item is premium.
    bool HasItem(const Utils::SHash& itemId) const;
    // An id without price is a KeyNotFoundError.
    int GetPrice(const Utils::SHash& itemId) const;
    // The item's price; the category does not matter.
    template <class Selector>
    int GetPrice(const Selector& selector) const {
        return GetPrice(selector.spriteHash);
    }

    // Builds the price map from premList; a price that is negative or not a whole number is an
    // ArgumentError naming its line.
    void OnEnable();
    static std::unordered_map<Utils::SHash, int> ParsePriceList(std::string_view text);

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("premList", premList);
    }
    // The catalog reads the plain text form through this, then calls OnAfterLoad.
    void LoadText(std::string text) { premList = std::move(text); }
    void OnAfterLoad() { OnEnable(); }

private:
    std::unordered_map<Utils::SHash, int> dict;
};

}  // namespace Kalvo::Model::DB
