#pragma once
// Shows the exhaust flames while it is enabled.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class FlamesController final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _flames;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
