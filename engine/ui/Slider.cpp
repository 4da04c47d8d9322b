/*
 * Keeps a number within its range and mirrors it in the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the control's width, then passes through SetNormalizedValue
 * and SetValue, where clamping, redrawing and notification happen in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Slider);

void Slider::Fields(Visitor& v) {
    Selectable::Fields(v);
    v("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", _value)(
        "fillRect", fillRect)("handleRect", handleRect);
    if (v.Reading()) UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // std::clamp needs its lower bound first, so sorting the two lets minValue exceed maxValue for
    // a reversed slider.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    // Comparing after rounding means a drag from 3.2 to 3.4 on a whole-number slider stays at 3
    // and notifies nobody.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    onValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = n;
    }
    if (RectTransform* h = handleRect.get()) {
        // Both anchors sit at the same fraction, so the handle moves without stretching.
        h->anchorMin.x = n;
        h->anchorMax.x = n;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || rt->screenRect().w <= 0) return;
    const ScreenRect& r = rt->screenRect();
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25; beyond the edges
    // the result stays at 0 or 1.
    SetNormalizedValue(std::clamp((e.position.x - r.x) / r.w, 0.f, 1.f));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base method reports nothing when it ignores a press, so the check is repeated.
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

}  // namespace Engine
