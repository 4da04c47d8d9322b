#pragma once
// Common base of the game's data assets: the asset's id.
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::DB {

class AssetItem {
public:
    virtual ~AssetItem() = default;

    const Utils::SHash& Hash() const { return _hash; }
    // Content checks call this: an asset without an id logs "unset hash in asset (ping)".
    bool Validate() const;

    Utils::SHash _hash;

    void Fields(Engine::Visitor& v) { v("_hash", _hash); }
};

}  // namespace Kalvo::Model::DB
