/*
 * Pure arithmetic on rectangles and screen ratios, with no state.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UiLayout {

UiRect Resolve(const UiRect& p, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size, Vector2 pivot) {
    const float ax0 = p.x0 + p.width() * aMin.x, ax1 = p.x0 + p.width() * aMax.x;
    const float ay0 = p.y0 + p.height() * aMin.y, ay1 = p.y0 + p.height() * aMax.y;
    // The size is added to the anchor span: in a parent 100 wide, anchors 0 to 1 with size -20
    // give 80, and equal anchors with size 20 give 20.
    const float w = (ax1 - ax0) + size.x, h = (ay1 - ay0) + size.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
    return {px - w * pivot.x, py - h * pivot.y, px + w * (1 - pivot.x), py + h * (1 - pivot.y)};
}

float ScaleFactor(float screenW, float screenH, float refW, float refH, float match) {
    if (refW <= 0 || refH <= 0 || screenW <= 0 || screenH <= 0) return 1;
    // Logarithms balance opposite ratios: 2 and 0.5 at match 0.5 give 1, where a plain average
    // gives 1.25.
    const float lw = std::log2(screenW / refW), lh = std::log2(screenH / refH);
    return std::pow(2.f, lw + (lh - lw) * std::clamp(match, 0.f, 1.f));
}

float FitScale(float screenW, float screenH, float refW, float refH) {
    if (refW <= 0 || refH <= 0 || screenW <= 0 || screenH <= 0) return 1;
    return std::min(screenW / refW, screenH / refH);
}

}  // namespace Engine::UiLayout
