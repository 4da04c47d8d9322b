#pragma once
// A value between a minimum and a maximum set by dragging across the control; its fill and
// handle rectangles follow the value.
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider final : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Fields(Visitor& v) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float _value = 0;
};

}  // namespace Engine
