/*
 * Raises onClick for pointer clicks and Press calls alike, behind one interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick();
}

}  // namespace Engine
