/*
 * Computes the overlap of two screen rectangles; where they miss each other, a size becomes zero,
 * never negative.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace Engine
