#pragma once
// The store's product list: built-in resource "store-items-provider" (also at catalog address
// "store/items"), loaded once and kept in `inst`.
#include <memory>
#include <string_view>
#include <vector>

#include "game/economy/AssetItem.h"
#include "game/economy/ProductInfo.h"

namespace Kalvo::Model::DB {

class StoreItemsProvider : public AssetItem {
public:
    static constexpr std::string_view kResourcePath = "store-items-provider";
    static inline std::shared_ptr<StoreItemsProvider> inst;

    std::vector<ProductInfo> _products;

    // Loads the resource on first use; a missing resource is an invalid-program error.
    static StoreItemsProvider& Instance();
    const std::vector<ProductInfo>& Products() const { return _products; }
    // The first product with the id; else the invalid-program error "Product was not found: <id>".
    const ProductInfo& GetProduct(const Utils::SHash& id) const;

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("_products", _products);
    }
};

}  // namespace Kalvo::Model::DB
