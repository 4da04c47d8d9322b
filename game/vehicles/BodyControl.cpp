/*
 * Tilts and lifts the body from five offsets. Start measures the points midway between the wheels
 * in the car's local space, and LateUpdate raises them by the offsets and fits the body's rotation
 * to the lines between them. The pose is rebuilt each frame from the rest position taken in
 * OnEnable, so offsets never accumulate.
 */
#include "game/vehicles/BodyControl.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/Wheels.h"

namespace Kalvo::Controller {

using Engine::Quaternion;
using Engine::Vector3;

void BodyControl::OnEnable() {
    if (_body) _rest = _body->localPosition();
}

void BodyControl::Start() {
    Wheels* wheels = GetComponent<Wheels>();
    if (!wheels) return;
    const auto& x = wheels->WheelXs();
    // Without all four wheels _inited stays false and LateUpdate leaves the body alone.
    if (!x.fl || !x.fr || !x.rl || !x.rr) return;
    auto local = [&](const Engine::Ref<Engine::Transform>& w) { return transform().InverseTransformPoint(w->position()); };
    const Vector3 fl = local(x.fl), fr = local(x.fr), rl = local(x.rl), rr = local(x.rr);
    _controlPositions.front = (fl + fr) * 0.5f;
    _controlPositions.rear = (rl + rr) * 0.5f;
    _controlPositions.left = (fl + rl) * 0.5f;
    _controlPositions.right = (fr + rr) * 0.5f;
    _controlPositions.center = (_controlPositions.front + _controlPositions.rear) * 0.5f;
    _controlOffsets = {};
    _inited = true;
}

void BodyControl::LateUpdate() {
    if (!_inited || !_body) return;
    const ControlPositions& p = _controlPositions;
    const ControlOffsets& o = _controlOffsets;
    // With wheel centres level and 2.5 apart, front 0.1 and rear -0.1 give a line rising 0.2 over
    // 2.5, a nose-up pitch of about 4.6 degrees.
    const Vector3 pitch = (p.front + Vector3::up() * Adjusted(o.front)) - (p.rear + Vector3::up() * Adjusted(o.rear));
    const Vector3 roll = (p.right + Vector3::up() * Adjusted(o.right)) - (p.left + Vector3::up() * Adjusted(o.left));
    const Quaternion P = Quaternion::FromToRotation(Vector3::forward(), pitch);
    const Quaternion R = Quaternion::FromToRotation(Vector3::right(), roll);
    _body->SetLocalRotation(P * R);
    _body->SetLocalPosition(_rest + Vector3(0, o.center + (o.front + o.rear) / 2, 0));
}

void BodyControl::OnDisable() {
    if (!_body) return;
    _body->SetLocalPosition(_rest);
    _body->SetLocalRotation(Quaternion::identity());
}

void BodyControl::Fields(Engine::Visitor& v) { v("_body", _body); }

}  // namespace Kalvo::Controller
