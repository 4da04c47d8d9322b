#pragma once
// A nitro bottle mounted in a car, its valve turned by an animated value.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class NitroTank final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _valve;
    Engine::Vector2 _limits;  // closed, open angle (degrees about the valve's y)

    void SetValveValue(float value);
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
