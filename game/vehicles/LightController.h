#pragma once
// A car's ten light groups (head, low beam, brakes, indicators, fog, rear, tail, day, special),
// each a set of objects shown while its group is on.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class LightController final : public Engine::Component {
public:
    struct Light {
        std::vector<Engine::Ref<Engine::GameObject>> _light;
        bool isOn = false;
        void Fields(Engine::Visitor& v) { v("_light", _light); }
    };

    Light _head, _head_low, _brakes, _signal_l, _signal_r, _fog, _rear, _tail, _day, _special;

    void UpdateState(bool head, bool head_low, bool brakes, bool signalL, bool signalR, bool fog, bool rear, bool tail,
                     bool day, bool special);
    std::array<Light*, 10> Lights() {
        return {&_head, &_head_low, &_brakes, &_signal_l, &_signal_r, &_fog, &_rear, &_tail, &_day, &_special};
    }

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
