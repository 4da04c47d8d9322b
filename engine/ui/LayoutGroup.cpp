/*
 * Computes child rectangles for both layout directions with one routine, told apart only by the
 * _vertical flag. Sizes are first summed along the main axis, then a cursor walks the children in
 * order while each is aligned separately on the cross axis. Nothing is stored, so the caller must
 * supply an output array with room for n rectangles.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(HorizontalLayoutGroup);
KALVO_REGISTER_COMPONENT(VerticalLayoutGroup);

void LayoutGroup::Arrange(const UiRect& p, const Vector2* sizes, std::size_t n, UiRect* out) const {
    const float innerW = p.width() - paddingLeft - paddingRight;
    const float innerH = p.height() - paddingTop - paddingBottom;
    const float along = _vertical ? innerH : innerW;
    const bool control = _vertical ? childControlHeight : childControlWidth;
    const bool expand = _vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool crossControl = _vertical ? childControlWidth : childControlHeight;
    float used = spacing * (n > 0 ? static_cast<float>(n - 1) : 0.f);
    for (std::size_t i = 0; i < n; ++i) used += _vertical ? sizes[i].y : sizes[i].x;
    // Expansion shares the leftover equally: two children of 100 with spacing 10 in a width of 300
    // use 210, so each gains 45. Children that overflow are not shrunk, as the leftover stops at
    // zero.
    const float extra = n > 0 && expand ? std::max(0.f, along - used) / static_cast<float>(n) : 0.f;
    if (n > 0 && expand) used = along;
    const int a = static_cast<int>(childAlignment);
    const float alongAlign = _vertical ? (a / 3) * 0.5f : (a % 3) * 0.5f;  // 0 start, 0.5 middle, 1 end
    // The anchor value counts in rows of three from the top, while y grows upwards here, so a
    // horizontal group flips the row: row 0 gives 1, the top edge.
    const float crossAlign = _vertical ? (a % 3) * 0.5f : 1 - (a / 3) * 0.5f;
    float cursor = (along - used) * alongAlign;
    for (std::size_t i = 0; i < n; ++i) {
        float len = (_vertical ? sizes[i].y : sizes[i].x) + (control || expand ? extra : 0.f);
        const float crossAvail = _vertical ? innerW : innerH;
        const float cross = crossControl ? crossAvail : (_vertical ? sizes[i].x : sizes[i].y);
        const float crossPos = (crossAvail - cross) * crossAlign;
        if (_vertical) {
            const float top = p.y1 - paddingTop - cursor;
            const float x0 = p.x0 + paddingLeft + crossPos;
            out[i] = {x0, top - len, x0 + cross, top};
        } else {
            const float x0 = p.x0 + paddingLeft + cursor;
            const float y0 = p.y0 + paddingBottom + crossPos;
            out[i] = {x0, y0, x0 + len, y0 + cross};
        }
        cursor += len + spacing;
    }
}

}  // namespace Engine
