#pragma once
// Base of the controls the player operates (buttons, sliders, toggles): the interactable flag,
// which canvas groups above can veto, and a pressed tint on the control's image.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Image;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;

    void Fields(Visitor& v) override { v("interactable", interactable); }

    // Interactable itself, enabled and active, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Tint(bool pressed);
    bool _pressed = false;
};

}  // namespace Engine
