/*
 * Keeps at most one added selector per sprite group and tells listeners when the drawing asset
 * changes. Copies share the asset, and assignment leaves the target's own listeners in place
 * without raising the event.
 */
#include "game/persistence/PersonState.h"

namespace Kalvo::Model {

PersonState::PersonState(const PersonState& o)
    : IsMainCharacter(o.IsMainCharacter), IsDark(o.IsDark), IsMasked(o.IsMasked), Icon(o.Icon), _hash(o._hash),
      _selectors(o._selectors), _graphic(o._graphic) {}

PersonState& PersonState::operator=(const PersonState& o) {
    if (this == &o) return *this;
    IsMainCharacter = o.IsMainCharacter;
    IsDark = o.IsDark;
    IsMasked = o.IsMasked;
    Icon = o.Icon;
    _hash = o._hash;
    _selectors = o._selectors;
    _graphic = o._graphic;
    return *this;
}

// Only the group is compared: A/1, B/2 changed by A/3 becomes A/3, B/2, with the order kept.
void PersonState::ChangeState(const Selector& selector) {
    for (auto& s : _selectors) {
        if (s.groupHash == selector.groupHash) {
            s = selector;
            return;
        }
    }
    _selectors.push_back(selector);
}

// The asset is stored first, so listeners already see the new one; setting the same asset again
// still raises the event.
void PersonState::ChangeGraphic(GraphicPtr asset) {
    _graphic = std::move(asset);
    OnGraphicAssetChanged(*this);
}

Utils::SHash PersonState::GetEmotionHash() const {
    for (const auto& s : _selectors)
        if (s.groupHash == Utils::SHash::Face) return s.spriteHash;
    return Utils::SHash::None;
}

std::string PersonState::ToString() const {
    std::string sb = "[ ";
    for (const auto& s : _selectors) sb += s.groupHash.ToString() + "/" + s.spriteHash.ToString() + ", ";
    sb.erase(sb.size() - 2);  // the last ", " (or, for no selectors, the opening "[ ")
    return sb + " ]";
}

}  // namespace Kalvo::Model
