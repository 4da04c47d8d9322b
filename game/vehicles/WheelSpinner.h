#pragma once
// Turns a wheel's axle by the distance the wheel moved along its rolling direction since the
// last spin, so a car moved by animation looks driven.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/IWheelSpinner.h"

namespace Kalvo::Controller {

class WheelSpinner final : public Engine::Component, public IWheelSpinner {
public:
    Engine::Ref<Engine::Transform> _steering;  // unset: this wheel's own transform
    Engine::Ref<Engine::Transform> _axle;      // unset: the wheel's first child (the mounted wheel)
    float _wheelRadius = 0.2f;
    bool _isDriving = false;

    void Spin(float aditionalSpin, float spinFactor) override;
    float WheelRadius() const override { return _wheelRadius; }
    Engine::Transform& Transform() const override { return transform(); }

    void OnEnable() override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Vector3 _prevPos;
    bool _hasPrev = false;  // the first spin after enabling only notes where the wheel is
};

}  // namespace Kalvo::Controller
