#pragma once
// Settles a car on the ground under its wheels: rays from above each wheel find the "Ground"
// layer, the car takes the smoothed plane of the four hits, and each tyre follows its own hit.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class RoadSticker final : public Engine::Component {
public:
    struct WheelData {
        Engine::Ref<Engine::Transform> wheel;
        Engine::Ref<Engine::Transform> child;  // the visible tyre
        float radius = 0;
        Engine::RaycastHit hit;
        bool didHit = false;
    };

    float _raycastOffset = 10;
    float _maxWheelOffset = 0.15f;

    float Damping() const { return _damping; }
    void Damping(float seconds) { _damping = seconds; }
    // The object moved onto the ground (this one unless a rig carries the car).
    void Target(Engine::Transform* target) { _target = target; }
    Engine::Transform& Target() const { return _target ? *_target : transform(); }
    const std::vector<WheelData>& WheelsData() const { return _wheels_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    void BuildWheels();
    void CastRays();
    void AlignCar();
    void AlignTyres();
    void Restart();

    std::vector<WheelData> _wheels_;
    bool _built = false;
    std::vector<int> _lHits;
    float _damping = 0;
    int _groundMask = 0;
    Engine::Vector3 _velNorm, _vel;
    Engine::Vector3 _prevNorm = Engine::Vector3::up(), _prevPos;
    Engine::Ref<Engine::Transform> _target;
};

}  // namespace Kalvo::Controller
