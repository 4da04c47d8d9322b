/*
 * Checks a category's id when it is constructed, and lets an item be equipped only if the category
 * already holds it.
 */
#include "game/customization/InventoryCategory.h"

#include "game/core/Extenssions.h"

namespace Kalvo::Model::Customization {

InventoryCategoryBase::InventoryCategoryBase(SHash id) : hash(id) { ExtenssionsAssertables::ThrowIfEmpty(hash); }

void InventoryCategory::EquipItem(const SHash& item) {
    if (!HasItem(item))
        throw Engine::InvalidOperationError("Category '" + hash.ToString() + "' no item with hash '" +
                                            item.ToString() + "'");
    eqpd = item;
}

}  // namespace Kalvo::Model::Customization
