#pragma once
// A person's layered artwork at catalog address "persons/" + raced person id: the sprite groups
// in drawing order, the figure's offsets on the dialog screen and the bust frame's values.
#include <cstddef>
#include <string>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/customization/SHashSelector.h"
#include "game/economy/AssetItem.h"
#include "game/persistence/PersonState.h"
#include "game/persons/GraphicSprite.h"

namespace Kalvo::Model::DB {

class PersonGraphicAsset : public AssetItem, public std::enable_shared_from_this<PersonGraphicAsset> {
public:
    using Selector = Customization::SHashSelector;

    const std::vector<GraphicSpriteGroup>& AllGroups() const { return _spriteGroups; }
    std::size_t GroupsCount() const { return _spriteGroups.size(); }
    Engine::Vector2 DialogOffsetNormal() const { return _dialogOffNorm; }
    Engine::Vector2 DialogOffsetBust() const { return _dialogOffBust; }
    float MaskPadding() const { return _bustInfo.x; }
    float BustXOffset() const { return _bustInfo.y; }
    float BustXScale() const { return _bustInfo.z; }
    float AnchorOffset() const { return _offset; }

    // Cached after the first look-up; a selector naming no sprite logs and is a KeyNotFoundError.
    const GraphicSprite& GetSprite(const Selector& selector);
    const GraphicSprite& FindSpriteInGroups(const Selector& selector) const;
    // A state bound to this asset with every non-empty group's first sprite selected.
    PersonState GetDefaultState();
    // The clothes selector of `outfit`; "null" clears the clothes layer.
    static Selector GetOutfit(const Utils::SHash& outfit);
    std::string ToString() const;

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("_spriteGroups", _spriteGroups)("_dialogOffNorm", _dialogOffNorm)("_dialogOffBust", _dialogOffBust)(
            "_bustInfo", _bustInfo)("_offset", _offset);
    }

    std::vector<GraphicSpriteGroup> _spriteGroups;
    Engine::Vector2 _dialogOffNorm{0, 0};
    Engine::Vector2 _dialogOffBust{0, 0};
    Engine::Vector3 _bustInfo{100, 0, 1};
    float _offset = 0;

private:
    struct SelectorHash {
        std::size_t operator()(const Selector& s) const {
            return std::hash<Utils::SHash>{}(s.groupHash) * 31u + std::hash<Utils::SHash>{}(s.spriteHash);
        }
    };
    std::unique_ptr<std::unordered_map<Selector, GraphicSprite, SelectorHash>> _spriteDict;
};

}  // namespace Kalvo::Model::DB
