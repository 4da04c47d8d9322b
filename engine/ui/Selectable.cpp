/*
 * Gives controls their shared press behaviour: a press darkens the image and selects the object,
 * and a release or disabling undoes the tint. Whether a press counts is decided afresh by walking
 * up the parents.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {
constexpr float kPressedTint = 0.78f;
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control's own object and goes outwards. Disabled groups are skipped,
    // and a group that ignores its parents ends the search, so a veto further up no longer counts.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Tint(bool pressed) {
    // Tint scales the colour instead of saving it, so each darkening must be matched by one
    // brightening; this check stops a second release from brightening again.
    if (pressed == _pressed) return;
    _pressed = pressed;
    if (Image* img = gameObject().GetComponent<Image>()) {
        const float f = pressed ? kPressedTint : 1 / kPressedTint;
        img->color.r *= f;
        img->color.g *= f;
        img->color.b *= f;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    Tint(true);
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

// No interactable check here: a control blocked during a press must still lose its tint.
void Selectable::OnPointerUp(PointerEventData&) { Tint(false); }

void Selectable::OnDisable() { Tint(false); }

}  // namespace Engine
