/*
 * Mounts a fresh template instance on each of two car anchors when the car callback runs, clearing
 * what was there, then hands two stored values to the valves in LateUpdate.
 */
#include "game/vehicles/NitroTanksController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/CarDummyController.h"
#include "game/vehicles/EmptyPositions.h"
#include "game/vehicles/NitroTank.h"

namespace Kalvo::Controller {

void NitroTanksController::Awake() {
    _onCarSet = FollowLoadedCar(*this, [this](Engine::GameObject& car) { CarUpdated(car); });
}

void NitroTanksController::CarUpdated(Engine::GameObject& car) {
    auto* anchors = car.GetComponent<EmptyPositions>();
    // A car without anchors, or an empty template path, leaves the previous tank references as
    // they were.
    if (!anchors || _tankTemplate.empty()) return;
    auto mount = [&](Engine::Ref<Engine::Transform>& at) -> NitroTank* {
        if (!at) return nullptr;
        for (std::size_t i = 0; i < at->childCount(); ++i) Engine::Destroy(at->GetChild(i)->gameObject());
        return Engine::Instantiate(_tankTemplate, at.get()).GetComponent<NitroTank>();
    };
    _tankA = mount(anchors->nitro_tank_a);
    _tankB = mount(anchors->nitro_tank_b);
}

void NitroTanksController::LateUpdate() {
    // Both tanks are needed: one unset anchor makes its tank null, and then neither valve is
    // turned.
    if (!_tankA || !_tankB) return;
    _tankA->SetValveValue(_tankA_rot);
    _tankB->SetValveValue(_tankB_rot);
}

void NitroTanksController::Fields(Engine::Visitor& v) {
    v("_tankTemplate", _tankTemplate)("_tankA_rot", _tankA_rot)("_tankB_rot", _tankB_rot);
}

}  // namespace Kalvo::Controller
