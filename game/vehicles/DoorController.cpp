/*
 * Openings are kept as fractions of 0..1 and become door angles in LateUpdate, so setting one
 * moves nothing by itself.
 */
#include "game/vehicles/DoorController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void DoorController::DoorData::Opening(float v) { _opening = Engine::Mathf::Clamp01(v); }

void DoorController::SetOpenings(float fl, float fr, float rl, float rr, float hood, float trunk) {
    _fl.Opening(fl);
    _fr.Opening(fr);
    _rl.Opening(rl);
    _rr.Opening(rr);
    _hood.Opening(hood);
    _trunk.Opening(trunk);
}

void DoorController::LateUpdate() {
    for (DoorData* d : {&_fl, &_fr, &_rl, &_rr, &_hood, &_trunk})
        if (d->_door)
            d->_door->SetLocalRotation(
                Engine::Quaternion::Euler(0, d->_limits.x + (d->_limits.y - d->_limits.x) * d->Opening(), 0));
}

void DoorController::Fields(Engine::Visitor& v) {
    v("_fl", _fl)("_fr", _fr)("_rl", _rl)("_rr", _rr)("_hood", _hood)("_trunk", _trunk);
}

}  // namespace Kalvo::Controller
