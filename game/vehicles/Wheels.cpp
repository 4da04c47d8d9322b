/*
 * Sorts the WheelSpinner children into front, rear, left, right and corner slots once; later Init
 * calls return the first result.
 */
#include "game/vehicles/Wheels.h"

#include "engine/scene/GameObject.h"
#include "game/vehicles/WheelSpinner.h"

namespace Kalvo::Controller {

Wheels& Wheels::Init() {
    if (_inited) return *this;
    _inited = true;
    for (WheelSpinner* w : gameObject().GetComponentsInChildren<WheelSpinner>(true)) {
        Engine::Transform& t = w->Transform();
        const Engine::Vector3 local = transform().InverseTransformPoint(t.position());
        // A wheel at exactly zero counts as rear or left. Two wheels in one corner both join the
        // lists, but the later takes the corner slot.
        const bool front = local.z > 0, right = local.x > 0;
        _allWheels.push_back(&t);
        _wheelSpiners.all.push_back(w);
        (front ? _wheelSpiners.front : _wheelSpiners.rear).push_back(w);
        (right ? _wheelSpiners.right : _wheelSpiners.left).push_back(w);
        (front ? (right ? _wheelXs.fr : _wheelXs.fl) : (right ? _wheelXs.rr : _wheelXs.rl)) = &t;
    }
    return *this;
}

}  // namespace Kalvo::Controller
