#pragma once
// Free orbiting of the garage camera by dragging: the drag spins the camera round the car with
// friction, within elevation limits; a fly-over (the controller's state events) freezes it and
// hands back the pose it reached.
#include "engine/async/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/customization/PosData.h"

namespace Kalvo::Controller {

class CameraRotation final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _camera;
    float _targetDistance = 4;
    Engine::Vector2 _dragcoef{4, 2};
    Engine::Vector2 _friccoef{0.99f, 0.9f};
    Engine::Vector2 _targetOffset{0, 0};
    Engine::Vector2 angLimits{0.1f, 0.5f};  // elevation, radians
    Engine::Vector2 _angSpeed{0.1f, 0};
    Engine::Vector2 _angle{0, 0};  // azimuth, elevation
    Engine::Vector3 _targetLookAt{0, 0.5f, 0};
    Engine::Vector2 _offset{0, 0};
    float _distance = 4;
    Engine::Vector3 _lookAt{0, 0.5f, 0};
    Engine::Vector3 _startDragPos;
    bool isDragging = false;
    bool _active = true;
    bool _startedInterpTarget = true;

    void PosChanged(bool active, const PosData& pose);

    void Awake() override;
    void Update() override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Connection _handOver;
};

}  // namespace Kalvo::Controller
