/*
 * Picks a secondary colour by id and has the object's ColorCustomizer apply it. SetColor before
 * Awake only stores the id, which Awake then paints.
 */
#include "game/customization/ColorChanger.h"

#include "game/customization/ColorCustomizer.h"

namespace Kalvo::Model::Customization {

void ColorChanger::Awake() {
    _customizer = GetComponent<ColorCustomizer>();
    Paint();
}

void ColorChanger::SetColor(const Utils::SHash& color) {
    _color = color;
    Paint();
}

void ColorChanger::Paint() {
    if (!_customizer || _customizer->_secondaryColors.empty()) return;
    // Writes the default back, so Color() reports what was painted.
    if (!_color.IsValid()) _color = _customizer->_secondaryColors.front().hash;
    for (const BodyColor& c : _customizer->_secondaryColors) {
        if (!(c.hash == _color)) continue;
        ColorItem item;
        item._hash = c.hash;
        item.bodyColor = c;
        _customizer->Apply(item);
    }
}

}  // namespace Kalvo::Model::Customization
