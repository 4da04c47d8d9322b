/*
 * Brings a slider back to 0 frame by frame, and stretches the fill of a reversed slider, one whose
 * minimum exceeds its maximum, from the handle to the right edge.
 */
#include "game/dialog/SliderGlide.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View::DialogSystem {

void PlaceFill(Engine::Slider& slider) {
    if (slider.minValue <= slider.maxValue || !slider.fillRect) return;
    const float n = slider.normalizedValue();
    slider.fillRect->anchorMin.x = n;
    slider.fillRect->anchorMax.x = 1;
}

Engine::Image* HandleArrow(const Engine::Slider* slider) {
    if (!slider || !slider->handleRect || slider->handleRect->transform().childCount() == 0) return nullptr;
    return slider->handleRect->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>();
}

Engine::Routine GlideBack(Engine::Ref<Engine::Slider> slider, float seconds) {
    const float from = slider->value(), start = Engine::Time::time();
    for (float f = 0; f < 1; co_yield Engine::WaitForUpdate{}) {
        // Tested again after each wait, because the slider may be gone by then.
        if (!slider) co_return;
        // From 0.5 over 0.4 seconds, 0.1 seconds in gives f = 0.25 and a value of 0.375.
        f = seconds > 0 ? std::min((Engine::Time::time() - start) / seconds, 1.f) : 1;
        slider->SetValueWithoutNotify(from * (1 - f));
        PlaceFill(*slider);
    }
}

}  // namespace Kalvo::View::DialogSystem
