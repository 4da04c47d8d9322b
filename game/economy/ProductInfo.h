#pragma once
// One product of the in-app store: the id registered with the purchase service and what it grants.
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::DB {

// The purchase service's product kinds, in its order.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductInfo {
    // Size class of the pack: picks the artwork of the purchase success popup.
    enum class ERewardType { Level1 = 0, Level2 = 1, Level3 = 2 };

    Utils::SHash hash;
    int amount_coins = 0;
    int amount_cups = 0;
    int percent = 0;  // shown on the store button as "<percent>%"
    ProductType productType = ProductType::Consumable;
    ERewardType rewardType = ERewardType::Level1;

    const Utils::SHash& Hash() const { return hash; }
    bool IsValid() const { return hash.IsValid(); }

    void Fields(Engine::Visitor& v) {
        v("hash", hash)("amount_coins", amount_coins)("amount_cups", amount_cups)("percent", percent);
        v("productType", productType)("rewardType", rewardType);
    }
};

}  // namespace Kalvo::Model::DB
