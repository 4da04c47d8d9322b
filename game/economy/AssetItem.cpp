/*
 * Tests an asset's id, logging an unset one and returning false instead of throwing.
 */
#include "game/economy/AssetItem.h"

#include "game/core/CLog.h"

namespace Kalvo::Model::DB {

bool AssetItem::Validate() const {
    if (_hash.IsValid()) return true;
    CLog::Error("unset hash in asset (ping)");
    return false;
}

}  // namespace Kalvo::Model::DB
