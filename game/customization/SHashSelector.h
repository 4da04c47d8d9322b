#pragma once
// A category id and an item id within it: the pair every customizable thing is named by.
#include <string_view>

#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::Customization {

struct SHashSelector {
    Utils::SHash groupHash;   // category id
    Utils::SHash spriteHash;  // item id (for persons: the sprite name within the category)

    SHashSelector() = default;
    SHashSelector(Utils::SHash group, Utils::SHash sprite) : groupHash(group), spriteHash(sprite) {}
    // The group text must be non-empty (SHash's rule); an empty item text gives SHash::None.
    SHashSelector(std::string_view group, std::string_view sprite)
        : groupHash(group), spriteHash(sprite.empty() ? Utils::SHash::None : Utils::SHash(sprite)) {}

    bool IsValid() const { return groupHash.IsValid(); }
    bool IsComplete() const { return groupHash.IsValid() && spriteHash.IsValid(); }

    void Fields(Engine::Visitor& v) { v("groupHash", groupHash)("spriteHash", spriteHash); }
    friend bool operator==(const SHashSelector&, const SHashSelector&) = default;
};

}  // namespace Kalvo::Model::Customization
