#pragma once
// The nitro button's indicator: on a rig it takes the loaded car's arrow and drives it with the
// animated press value.
#include "engine/async/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class IndicatorMovingArrow;

class ButtonController final : public Engine::Component {
public:
    Engine::Ref<IndicatorMovingArrow> a;

    float Press() const { return _button_press; }
    void SetValue(float val) { _button_press = val; }
    // The car is in place: take its own button's indicator.
    void CarUpdated(Engine::GameObject& car);

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    float _button_press = 0;
    Engine::Connection _onCarSet;
};

}  // namespace Kalvo::Controller
