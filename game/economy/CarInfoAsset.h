#pragma once
// A player car: its model template and its five customization groups, at catalog address
// "cars/" + car id (the asset's own id). Each group's id is the category its items are bought
// and equipped under:
//   {"_hash": {"_str": "kestrel"}, "carModel": "Assets/Prefabs/Cars/kestrel.prefab",
//    "wheels": {"_hash": {"_str": "wheels"}, "items": [{"_hash": {"_str": "wheels_stock"}, "model": "..."}]},
//    "exhaust": {...}, "colors": {...}, "lowering": {...}, "performance": {...}}
#include <string>

#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"
#include "game/customization/CarItems.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::DB {

class CarInfoAsset : public AssetItem {
public:
    std::string carModel;  // the model template's asset path
    Customization::CustomizationGroupWheel wheels;
    Customization::CustomizationGroupExhaust exhaust;
    Customization::CustomizationGroupColor colors;
    Customization::CustomizationGroupLowering lowering;
    Customization::CustomizationGroupPerformance performance;

    // The item of the group whose id is `category` (groups tried in the order above); an item the
    // group lacks gives its first item and an error line. A category matching no group is the
    // invalid-program error "Group: <category> Item: <item>".
    const Customization::CustomizationItem& GetItem(const Utils::SHash& category, const Utils::SHash& itemId) const;

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("carModel", carModel)("wheels", wheels)("exhaust", exhaust)("colors", colors)("lowering", lowering)(
            "performance", performance);
    }
    // Names the groups after the car for the groups' messages.
    void OnAfterLoad();
};

}  // namespace Kalvo::Model::DB
