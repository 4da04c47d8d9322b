/*
 * Keeps an on/off value, mirrors it in the graphic's alpha and reports changes made through
 * SetIsOn, which clicks also use.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Toggle);

void Toggle::Fields(Visitor& v) {
    Selectable::Fields(v);
    v("isOn", _isOn)("graphic", graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    // The value is stored before listeners run, so one that sets the same value again stops at the
    // check above.
    _isOn = on;
    UpdateVisuals();
    onValueChanged(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.get()) g->SetRendererAlpha(_isOn ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Engine
