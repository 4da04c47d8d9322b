#pragma once
// Puts two nitro bottles from a template on the loaded car's tank anchors and turns their valves
// by two animated values.
#include <string>

#include "engine/async/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class NitroTank;

class NitroTanksController final : public Engine::Component {
public:
    std::string _tankTemplate;  // a model template path whose root has a NitroTank
    float _tankA_rot = 0, _tankB_rot = 0;

    NitroTank* TankA() const { return _tankA.get(); }
    NitroTank* TankB() const { return _tankB.get(); }
    void CarUpdated(Engine::GameObject& car);

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Ref<NitroTank> _tankA, _tankB;
    Engine::Connection _onCarSet;
};

}  // namespace Kalvo::Controller
