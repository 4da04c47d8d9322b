#pragma once
// Turns the cameras below it a little towards the side of the speaking person, smoothly, and
// back to where they were; a camera animated by something else keeps its own yaw as the base.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Kalvo::Controller {

class CameraPersonFocus final : public Engine::Component {
public:
    enum class EDirection { Center = 0, Left = 1, Right = 2 };
    static constexpr float AngleDelta = 0.01f;

    void Look(EDirection direction);
    void LookLeft() { Look(EDirection::Left); }
    void LookRight() { Look(EDirection::Right); }
    void LookCenter() { Look(EDirection::Center); }
    // Turns the focus camera under the "CameraRoot" object when the screen has one: the dialog
    // screen alone, without a 3D stage, has none.
    static void LookIfPresent(EDirection direction);

    float Current() const { return _current; }
    float Target() const { return _target; }

    void Fields(Engine::Visitor& v) override { v("_angle", _angle)("_time", _time); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct CameraRecord {
        Engine::Ref<Engine::GameObject> object;
        Engine::Vector3 start{0, 0, 0};
        float lastAngle = 0;
    };

    float _angle = 10;
    float _time = 1;
    float _target = 0, _current = 0, _currentVelocity = 0;
    std::vector<CameraRecord> _cams;
};

}  // namespace Kalvo::Controller
