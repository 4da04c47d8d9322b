#pragma once
// An on/off control: a click flips it; its check graphic is shown while it is on.
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Fields(Visitor& v) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void UpdateVisuals();
    bool _isOn = false;
};

}  // namespace Engine
