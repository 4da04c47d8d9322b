/*
 * Rebuilds the rectangle a text would have inside a proposed element rectangle, measures the text
 * there and returns the proposal enlarged by the shortfall. Nothing is stored, so layout can ask
 * again with another rectangle.
 */
#include "engine/ui/TextFit.h"

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(TextFit);

namespace {

// The rectangle of `inner`, a descendant of `outer` (or itself), when `outer` lies at `rect`.
bool RectWithin(GameObject& outer, const UiRect& rect, GameObject& inner, UiRect& out) {
    std::vector<RectTransform*> chain;
    // Reaching the root without meeting `outer` means `inner` lies elsewhere; Fit then returns its
    // input unchanged.
    for (Transform* t = &inner.transform(); t != &outer.transform(); t = t->parent()) {
        if (!t) return false;
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    }
    out = rect;
    // The chain was gathered from the inside out, so it is resolved backwards: each rectangle
    // needs its parent's first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform& rt = **it;
        out = UiLayout::Resolve(out, rt.anchorMin, rt.anchorMax, rt.anchoredPosition, rt.sizeDelta, rt.pivot);
    }
    return true;
}

}  // namespace

UiRect TextFit::Fit(const UiRect& local, float pixelsPerUnit) {
    Text* t = text ? text.get() : gameObject().GetComponentInChildren<Text>();
    TextMetrics* metrics = TextMetrics::Current();
    UiRect textRect;
    if (!t || !metrics || t->text().empty() || !RectWithin(gameObject(), local, t->gameObject(), textRect))
        return local;
    const bool oneLine = horizontal || !t->wrap;
    const TextLayout::Extent e = TextLayout::Measure(*t->runs(), textRect.width(), !oneLine, pixelsPerUnit, *metrics);
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    UiRect out = local;
    // A pixel to spare, so the painter's own rounding never breaks the line it was measured as.
    const float slack = 1 / (pixelsPerUnit > 0 ? pixelsPerUnit : 1);
    if (oneLine) {
        if (const float grow = e.width + slack - textRect.width(); grow > 0) {
            // The pivot point stays put: with pivot.x 0.25 a growth of 20 moves the left edge by 5
            // and the right by 15.
            out.x0 -= grow * pivot.x;
            out.x1 += grow * (1 - pivot.x);
        }
    }
    // The threshold keeps float noise from nudging the height.
    if (const float grow = e.height - textRect.height(); grow > 0.01f) {
        out.y0 -= grow * pivot.y;
        out.y1 += grow * (1 - pivot.y);
    }
    return out;
}

}  // namespace Engine
