#pragma once
// Pitches, rolls and lifts a car's body by vertical offsets at its front, rear, sides and
// centre (braking dive, launch squat, a lean in the turn), measured between its wheel pairs.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class BodyControl final : public Engine::Component {
public:
    struct ControlPositions {
        Engine::Vector3 front, rear, right, left, center;
    };
    struct ControlOffsets {
        float front = 0, rear = 0, right = 0, left = 0, center = 0;
        void Fields(Engine::Visitor& v) { v("front", front)("rear", rear)("right", right)("left", left)("center", center); }
    };

    Engine::Ref<Engine::Transform> _body;

    const ControlPositions& ContrPositions() const { return _controlPositions; }
    const ControlOffsets& ContrOffsets() const { return _controlOffsets; }
    void ContrOffsets(const ControlOffsets& o) { _controlOffsets = o; }
    void SetLowering(float lowering) { _lowering = lowering; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Fields(Engine::Visitor& v) override;

private:
    float Adjusted(float offset) const { return _lowering < 0 && offset < 0 ? offset * (1 + _lowering) : offset; }

    ControlPositions _controlPositions;
    ControlOffsets _controlOffsets;
    bool _inited = false;
    float _lowering = 0;
    // Where the body rests (a lowering kit may have moved it): offsets add to it.
    Engine::Vector3 _rest;
};

}  // namespace Kalvo::Controller
