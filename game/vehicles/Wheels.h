#pragma once
// The wheels of a car, grouped by axle and side from where they sit on the model: front wheels
// ahead of the model's origin, right wheels to its right.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/IWheelSpinner.h"

namespace Kalvo::Controller {

class Wheels final : public Engine::Component {
public:
    struct WheelTransforms {
        Engine::Ref<Engine::Transform> fl, fr, rl, rr;
    };
    struct WheelSpinners {
        std::vector<IWheelSpinner*> all, front, rear, left, right;
    };

    const std::vector<Engine::Transform*>& AllWheels() { return Init()._allWheels; }
    const WheelTransforms& WheelXs() { return Init()._wheelXs; }
    const WheelSpinners& AllWheelSpinners() { return Init()._wheelSpiners; }

private:
    Wheels& Init();
    bool _inited = false;
    std::vector<Engine::Transform*> _allWheels;
    WheelTransforms _wheelXs;
    WheelSpinners _wheelSpiners;
};

}  // namespace Kalvo::Controller
