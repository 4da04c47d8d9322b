/*
 * Loads the product list on demand, keeps it for later callers and finds single products in it by
 * id.
 */
#include "game/economy/StoreItemsProvider.h"

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace Kalvo::Model::DB {

StoreItemsProvider& StoreItemsProvider::Instance() {
    // A list already placed in `inst` is used as it is; after a failed load it stays null, so the
    // next call tries again.
    if (!inst) {
        inst = Engine::Resources::Load<StoreItemsProvider>(kResourcePath);
        if (!inst) throw Engine::InvalidProgramError("can't find resource '" + std::string(kResourcePath) + "'");
    }
    return *inst;
}

const ProductInfo& StoreItemsProvider::GetProduct(const Utils::SHash& id) const {
    for (const auto& p : _products)
        if (p.hash == id) return p;
    throw Engine::InvalidProgramError("Product was not found: " + id.ToString());
}

}  // namespace Kalvo::Model::DB
