#pragma once
// Blinks the objects below it (or, with none, the meshes below it): an indicator lamp, a hazard.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Kalvo::Controller {

class LightBlinker final : public Engine::Component {
public:
    float onTime = 0.35f;
    float offTime = 0.35f;
    float offsetTime = 0;

    bool isOn() const { return _isOn; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(Engine::Visitor& v) override;

private:
    void Switch(bool on);
    void Check();

    float _time = 0;
    bool _isOn = true;
    bool _isObj = false;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    std::vector<Engine::Ref<Engine::GameObject>> _objects;
};

}  // namespace Kalvo::Controller
