/*
 * Times a press against the real clock: pressing records the moment, Update turns the elapsed
 * share into a fill and raises the event, and release or enabling resets both.
 */
#include "game/dialog/UIButtonSkip.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(UIButtonSkip);

void UIButtonSkip::Fields(Engine::Visitor& v) {
    v("holdTime", holdTime)("fillImage", fillImage)("fillCurve", fillCurve);
}

void UIButtonSkip::OnEnable() {
    downTime = 0;
    Fill(0);
}

void UIButtonSkip::OnPointerDown(Engine::PointerEventData&) {
    // The virtual clock may stand at 0 on the first frame; "pressed" must never read as 0.
    downTime = std::max(Engine::Time::realtimeAsDouble(), 1e-9);
}

void UIButtonSkip::OnPointerUp(Engine::PointerEventData&) {
    downTime = 0;
    Fill(0);
}

void UIButtonSkip::Update() {
    if (downTime <= 0) return;
    // Half a second into a holdTime of 2 gives 0.25; a holdTime of 0 or less completes on the next
    // Update.
    const float p = holdTime > 0 ? static_cast<float>((Engine::Time::realtimeAsDouble() - downTime) / holdTime) : 1.f;
    Fill(fillCurve.empty() ? std::clamp(p, 0.f, 1.f) : fillCurve.Evaluate(p));
    if (p < 1) return;
    // Reset before the event, so a button still held does not raise it again next frame.
    downTime = 0;
    OnClick.Invoke();
}

void UIButtonSkip::Fill(float amount) {
    if (fillImage) fillImage->fillAmount = amount;
}

}  // namespace Kalvo::View::DialogSystem
