#pragma once
// The pieces of a person's layered artwork: a sprite with its drawn size and anchor, and a group
// of interchangeable sprites (one layer, such as "body" or "hair"), whose first sprite is its default.
#include <string>
#include <vector>

#include "engine/math/MathFields.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::DB {

struct GraphicAnchor {
    Engine::Vector2 _npos{0, 0};
    bool _isSet = false;

    GraphicAnchor() = default;
    explicit GraphicAnchor(Engine::Vector2 position) : _npos(position), _isSet(true) {}
    static GraphicAnchor None() { return {}; }

    Engine::Vector2 Position() const { return _npos; }
    Engine::Vector2 InvertedPosition() const { return {_npos.x, -_npos.y}; }
    bool IsValid() const { return _isSet; }

    void Fields(Engine::Visitor& v) { v("_npos", _npos)("_isSet", _isSet); }
};

struct GraphicSprite {
    Utils::SHash _hash;
    Engine::Vector2 _size{0, 0};
    std::string _sprite;  // the picture's path in the content folder
    GraphicAnchor _anchor;

    const Utils::SHash& Hash() const { return _hash; }
    void Fields(Engine::Visitor& v) { v("_hash", _hash)("_size", _size)("_sprite", _sprite)("_anchor", _anchor); }
};

struct GraphicSpriteGroup {
    Utils::SHash _hash;
    std::vector<GraphicSprite> _sprites;

    const Utils::SHash& Hash() const { return _hash; }
    void Fields(Engine::Visitor& v) { v("_hash", _hash)("_sprites", _sprites); }
};

}  // namespace Kalvo::Model::DB
