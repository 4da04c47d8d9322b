#pragma once
// The UI's input switch and selection: while no enabled event system exists, no pointer reaches
// any element (the input lock disables it). The most recently enabled one is current.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

class EventSystem final : public Component {
public:
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* obj) { _selected = Ref<GameObject>(obj); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<GameObject> _selected;
};

}  // namespace Engine
