#pragma once
// Swings a car's doors, hood and trunk between their closed and open angles.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class DoorController final : public Engine::Component {
public:
    struct DoorData {
        Engine::Ref<Engine::Transform> _door;
        Engine::Vector2 _limits;  // closed, open angle (degrees of yaw)
        float Opening() const { return _opening; }
        void Opening(float v);
        void Fields(Engine::Visitor& v) { v("_door", _door)("_opening", _opening)("_limits", _limits); }

    private:
        float _opening = 0;
    };

    DoorData _fl, _fr, _rl, _rr, _hood, _trunk;

    void SetOpenings(float fl, float fr, float rl, float rr, float hood, float trunk);
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
