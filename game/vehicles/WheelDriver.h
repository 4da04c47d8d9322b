#pragma once
// Spins a car's wheels every frame: each by its own travel, driving wheels by an extra spin
// (wheelspin at a launch), braked axles less (a locked wheel slides).
#include "engine/scene/Component.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

class WheelDriver final : public Engine::Component {
public:
    float aditionalSpin = 0;  // radians per second
    float frontBrakeFactor = 0;
    float rearBrakeFactor = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    Wheels::WheelSpinners _wheels;
};

}  // namespace Kalvo::Controller
