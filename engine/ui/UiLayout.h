#pragma once
// The rectangle math of the UI: anchors, pivots and sizes resolved against a parent rectangle,
// and the scale that maps a canvas onto the screen. Canvas space has y up, like the authoring data.
#include "engine/math/Vector2.h"

namespace Engine {

struct UiRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, bottom, right, top
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// Maps an element's local rectangle into canvas space: p' = p * scale + offset.
struct UiAffine {
    float sx = 1, sy = 1, ox = 0, oy = 0;
    UiRect Apply(const UiRect& r) const { return {r.x0 * sx + ox, r.y0 * sy + oy, r.x1 * sx + ox, r.y1 * sy + oy}; }
    // This mapping followed by a scale of `s` about the point `p` of the local space.
    UiAffine ScaledAbout(float px, float py, float scaleX, float scaleY) const {
        return {sx * scaleX, sy * scaleY, ox + sx * (px - px * scaleX), oy + sy * (py - py * scaleY)};
    }
};

namespace UiLayout {

// The rectangle of an element inside `parent` from its anchors, pivot, position and size delta.
UiRect Resolve(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
               Vector2 sizeDelta, Vector2 pivot);
// The canvas scaler's factor: a log-space blend of the width and height ratios by `match`.
float ScaleFactor(float screenW, float screenH, float refW, float refH, float match);
// The largest scale at which the reference rectangle fits inside the screen.
float FitScale(float screenW, float screenH, float refW, float refH);

}  // namespace UiLayout

}  // namespace Engine
