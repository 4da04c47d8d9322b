/*
 * Keeps a wanted on/off state for each light group and applies it to the groups' objects in
 * LateUpdate, so the last change made before then is the one shown.
 */
#include "game/vehicles/LightController.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void LightController::Awake() {
    for (Light* l : Lights()) l->isOn = false;
    _head_low.isOn = _tail.isOn = _day.isOn = true;
}

void LightController::UpdateState(bool head, bool head_low, bool brakes, bool signalL, bool signalR, bool fog, bool rear,
                                  bool tail, bool day, bool special) {
    // Must follow the order of Lights(), since the two are paired by index.
    const bool on[] = {head, head_low, brakes, signalL, signalR, fog, rear, tail, day, special};
    auto lights = Lights();
    for (std::size_t i = 0; i < lights.size(); ++i) lights[i]->isOn = on[i];
}

void LightController::LateUpdate() {
    // SetActive is called only on a mismatch, which also brings back an object switched elsewhere.
    for (Light* l : Lights())
        for (auto& o : l->_light)
            if (o && o->activeSelf() != l->isOn) o->SetActive(l->isOn);
}

void LightController::Fields(Engine::Visitor& v) {
    v("_head", _head)("_head_low", _head_low)("_brakes", _brakes)("_signal_l", _signal_l)("_signal_r", _signal_r);
    v("_fog", _fog)("_rear", _rear)("_tail", _tail)("_day", _day)("_special", _special);
}

}  // namespace Kalvo::Controller
