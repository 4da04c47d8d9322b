#pragma once
// Steers a car's front wheels and steering wheel and yaws its drift pivot, the drift wheels
// counter-steering as far as the steering can reach.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

class CarTurner final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> drift;
    Engine::Ref<Engine::Transform> driftWheelL, driftWheelR;
    Engine::Ref<Engine::Transform> steeringWheel;
    float maxSteer = 35;
    float steeringWheelMaxRotations = 1;

    float Steer() const { return _steer; }
    void Steer(float steer);
    float DriftAngle() const { return _driftAngle; }
    void DriftAngle(float degrees) { _driftAngle = degrees; }
    const Wheels::WheelTransforms& WheelsXs();
    Engine::Vector3 RearAxlePosition();

    // Where the car turns about at the current steer: on the rear axle line, or infinitely far
    // to the right when going straight.
    Engine::Vector3 GetSteerCenterPoint();
    // Moves `car` along the arc of the current steer by `dist`.
    void TurnCar(Engine::Transform& car, float dist);
    // Turns `car` by `ang` degrees about the turning centre seen from the drift pivot (times the
    // steer's sign with changeDirection).
    void TurnCarAng(Engine::Transform& car, float ang, bool changeDirection);
    static void RotateCar(Engine::Transform& car, Engine::Vector3 center, Engine::Vector3 axis, float ang);

    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    void Init();
    void UpdateDrift();
    bool _inited = false;
    float _steer = 0;
    float _driftAngle = 0;
    Engine::Vector3 _rearAxleLocalPos;
    Wheels::WheelTransforms _wheels_;
    float _carLength = 0;
};

}  // namespace Kalvo::Controller
