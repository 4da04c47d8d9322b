/*
 * Keeps one yaw offset for all cameras below it, moves it towards a target and adds it to each
 * camera's own yaw. Look only stores the target; LateUpdate does the turning, so a new direction
 * in mid-turn continues from the current angle.
 */
#include "game/persons/CameraPersonFocus.h"

#include <cmath>
#include <string>

#include "engine/anim/Motion.h"
#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Manager.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(CameraPersonFocus);

// The tag search comes first, so a screen without the root returns before the locator is asked.
void CameraPersonFocus::LookIfPresent(EDirection direction) {
    if (Engine::Scenes().FindGameObjectsWithTag(Const::Tags::CameraRoot).empty()) return;
    auto* locator = Managers::Manager::ObjectLocator();
    if (auto* focus = locator ? locator->Locate<CameraPersonFocus>(Const::Tags::CameraRoot, false) : nullptr)
        focus->Look(direction);
}

void CameraPersonFocus::Awake() {
    Engine::Transform& t = transform();
    // Only the direct children present now are recorded; one added later is not turned.
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Engine::Transform* child = t.GetChild(i);
        _cams.push_back({Engine::Ref<Engine::GameObject>(&child->gameObject()), child->localEulerAngles(), 0});
    }
}

void CameraPersonFocus::Look(EDirection direction) {
    switch (direction) {
        case EDirection::Right: _target = _angle; return;
        case EDirection::Left: _target = -_angle; return;
        case EDirection::Center: _target = 0; return;
    }
    throw Engine::NotImplementedError(std::to_string(static_cast<int>(direction)));
}

void CameraPersonFocus::LateUpdate() {
    // Relies on the snap to the target below, which brings the offset to exactly 0. The frame that
    // reaches 0 still runs the loop and puts the cameras back.
    if (_current == 0 && _target == 0) return;
    // Reduced motion: the camera turns to the speaker in one cut.
    if (std::fabs(_current - _target) > AngleDelta && !Engine::Motion::Reduced())
        _current = Engine::Mathf::SmoothDamp(_current, _target, _currentVelocity, _time, Engine::Time::deltaTime());
    else
        _current = _target;
    for (auto& cam : _cams) {
        if (!cam.object) continue;
        Engine::Transform& t = cam.object->transform();
        // The base is taken as a turn leaves rest, before any offset is added. From a yaw of 30
        // with an offset of 4, then 7, the frames write 34 and 37, not 41.
        if (_current != 0 && cam.lastAngle == 0) cam.start = t.localEulerAngles();
        const Engine::Vector3 now = t.localEulerAngles();
        // Something else moved it since the last frame (an animated camera): its yaw is the base.
        const float baseYaw = t.hasChanged ? now.y : cam.start.y;
        t.SetLocalEulerAngles({now.x, baseYaw + _current, now.z});
        // Cleared after our own write, so a flag found set next frame comes from something else.
        t.hasChanged = false;
        cam.lastAngle = _current;
    }
}

}  // namespace Kalvo::Controller
