#pragma once
// An on/off switch of the settings screen: a press flips it; the on and off pictures and the
// label colour follow its state.
#include "engine/async/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Kalvo::View {

class UISettingsToggleButton : public Engine::Component {
public:
    bool IsOn() const { return _isOn; }
    // Stores, redraws and raises OnStateChanged(value).
    void Set(bool value);
    // Stores and redraws only.
    void SetWithoutNotify(bool value);
    void UpdateVisuals();

    Engine::Event<bool> OnStateChanged;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }

private:
    Engine::Ref<Engine::GameObject> _onImage, _ofImage;
    Engine::Color _onColor{1, 1, 1, 1}, _ofColor{0.6f, 0.6f, 0.6f, 1};
    Engine::Ref<Engine::Text> _buttonText;
    bool _isOn = true;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View
