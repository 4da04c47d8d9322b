#pragma once
// A data asset holding the items of one customization category (the car info asset holds one per
// car category). Authored with at least one item: a missing id falls back to the first.
#include <string>
#include <vector>

#include "game/core/CLog.h"
#include "game/customization/CustomizationItem.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::Customization {

template <class T>
class CustomizationGroup : public DB::AssetItem {
public:
    std::string name;  // the asset's name, for messages
    std::vector<T> items;

    // The item whose id is `itemId`; otherwise an error line and the first item.
    const T& GetItem(const Utils::SHash& itemId) const {
        for (const T& item : items)
            if (item.Hash() == itemId) return item;
        const T& first = items.at(0);
        CLog::Error("Asset '" + name + "' does not contain item '" + itemId.ToString() + "'. Returning firs (" +
                    first.Hash().ToString() + ")");
        return first;
    }

    void Fields(Engine::Visitor& v) {
        DB::AssetItem::Fields(v);
        v("items", items);
    }
};

}  // namespace Kalvo::Model::Customization
