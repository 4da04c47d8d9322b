/*
 * Finds a sprite by its group and sprite ids in the asset's groups and remembers each hit. The
 * default state and the text listing are built from the same groups, in their stored order.
 */
#include "game/persons/PersonGraphicAsset.h"


#include "engine/core/Errors.h"
#include "game/core/CLog.h"

namespace Kalvo::Model::DB {

const GraphicSprite& PersonGraphicAsset::GetSprite(const Selector& selector) {
    if (!_spriteDict) _spriteDict = std::make_unique<std::unordered_map<Selector, GraphicSprite, SelectorHash>>();
    if (auto it = _spriteDict->find(selector); it != _spriteDict->end()) return it->second;
    // The dictionary holds a copy, so later edits to _spriteGroups do not show for a selector
    // already looked up. A failed search throws before anything is stored and is repeated next
    // time. The returned reference outlives later look-ups, since unordered_map does not move its
    // elements when it grows.
    return _spriteDict->emplace(selector, FindSpriteInGroups(selector)).first->second;
}

const GraphicSprite& PersonGraphicAsset::FindSpriteInGroups(const Selector& selector) const {
    for (const auto& group : _spriteGroups) {
        // A matching group without the sprite does not end the search, so a later group with the
        // same id is tried too.
        if (group.Hash() != selector.groupHash) continue;
        for (const auto& sprite : group._sprites)
            if (sprite.Hash() == selector.spriteHash) return sprite;
    }
    const std::string message = "can't find the sprite with id '" + selector.spriteHash.ToString() + "' in group '" +
                                selector.groupHash.ToString() + "'";
    CLog::Error(message + " (" + Hash().ToString() + ")");
    CLog::Info("count:" + std::to_string(_spriteGroups.size()));
    throw Engine::KeyNotFoundError(message);
}

PersonState PersonGraphicAsset::GetDefaultState() {
    // shared_from_this needs the asset to be owned by a shared_ptr already; otherwise it throws.
    PersonState state(Hash(), shared_from_this());
    for (const auto& group : _spriteGroups)
        if (!group._sprites.empty()) state.ChangeState(group.Hash(), group._sprites.front().Hash());
    return state;
}

PersonGraphicAsset::Selector PersonGraphicAsset::GetOutfit(const Utils::SHash& outfit) {
    static const Utils::SHash clothes("clothes");
    if (outfit.ToString() == "null") return Selector(clothes, Utils::SHash::None);
    return Selector(clothes, outfit);
}

std::string PersonGraphicAsset::ToString() const {
    std::string sb = std::string("PersonGraphicAsset") + " id: '" + Hash().ToString() + "'";
    for (const auto& group : _spriteGroups) {
        sb += "\n# Group: '" + group.Hash().ToString() + "'";
        for (const auto& sprite : group._sprites) sb += "\n\t- " + sprite.Hash().ToString();
    }
    return sb;
}

}  // namespace Kalvo::Model::DB
