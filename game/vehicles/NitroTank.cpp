/*
 * Turns a valve about y by interpolating between two authored angles, without clamping: limits 10
 * and 90 with value 0.25 give 30 degrees.
 */
#include "game/vehicles/NitroTank.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void NitroTank::SetValveValue(float value) {
    if (!_valve) return;
    const Engine::Vector3 e = _valve->localEulerAngles();
    _valve->SetLocalEulerAngles({e.x, _limits.x + (_limits.y - _limits.x) * value, 0});
}

void NitroTank::Fields(Engine::Visitor& v) { v("_valve", _valve)("_limits", _limits); }

}  // namespace Kalvo::Controller
