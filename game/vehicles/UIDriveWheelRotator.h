#pragma once
// Wobbles a steering wheel drawn in the interface, as if someone were driving.
#include "engine/scene/Component.h"

namespace Kalvo::Controller {

class UIDriveWheelRotator final : public Engine::Component {
public:
    float _maxAng = 15;
    float _speed = 1;

    // The wobble angle in degrees at game time t.
    float Angle(float t) const;

    void Update() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
