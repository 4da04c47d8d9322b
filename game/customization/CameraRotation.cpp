/*
 * Turns pointer drags into angular speed, which friction wears down and Update integrates into an
 * azimuth and an elevation. PosChanged supplies the pose to start from and decides whether Update
 * runs at all. The first clear drag after that also starts a slow easing of look-at point, offset
 * and distance toward their targets.
 */
#include "game/customization/CameraRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/customization/GarageCameraController.h"

namespace Kalvo::Controller {

void CameraRotation::Awake() {
    if (auto* controller = GetComponent<GarageCameraController>())
        _handOver = controller->OnStateChanged.Connect([this](bool active, PosData pose) { PosChanged(active, pose); });
}

void CameraRotation::PosChanged(bool active, const PosData& pose) {
    _startedInterpTarget = false;
    // A pose higher than its distance from the axis (the interior view) has no elevation to orbit
    // at: the camera stays where the flight put it until the next flight.
    _active = active && std::abs(pose.y) <= pose.distance;
    _angle.x = pose.angle;
    // Inverts the height formula of Update, sin(elevation) * distance, so the first frame
    // continues from the given height: y = 1 at distance 4 gives asin(0.25), about 0.253 radians.
    _angle.y = pose.distance > 0 ? std::asin(std::clamp(pose.y / pose.distance, -1.f, 1.f)) : 0.f;
    _angSpeed = {0, 0};
    _offset = {0, 0};
    _distance = pose.distance;
    _lookAt = pose.lookAt;
    isDragging = false;
}

void CameraRotation::Update() {
    if (!_active) return;
    const Engine::Vector2 pointer = Engine::Input::pointerPosition();
    // A press that lands on the UI does not begin a drag, so using a button leaves the camera
    // alone.
    if (Engine::Input::GetPointerDown() && !Engine::UiSystem::HitTest(pointer.x, pointer.y)) {
        isDragging = true;
        _startDragPos = pointer;
    }
    // Once begun, the easing goes on after the pointer is released, until PosChanged clears the
    // flag.
    bool drift = _startedInterpTarget;
    if (Engine::Input::GetPointerUp()) {
        // Release leaves _angSpeed as the last drag frame set it, so the camera coasts until
        // friction stops it.
        isDragging = false;
    } else if (isDragging) {
        const Engine::Vector2 delta{_startDragPos.x - pointer.x, _startDragPos.y - pointer.y};
        constexpr float deg = std::numbers::pi_v<float> / 180.f;
        _angSpeed = {_dragcoef.x * delta.x * deg, _dragcoef.y * delta.y * deg};
        // Moving the reference point makes delta the movement of one frame; holding the pointer
        // still therefore sets the speed to zero.
        _startDragPos = pointer;
        // Compares squared lengths, so easing needs at least 3 units of movement within one frame:
        // (3, 0) gives 9 and starts it, (2, 2) gives 8 and does not.
        if (!_startedInterpTarget && delta.x * delta.x + delta.y * delta.y >= 9) _startedInterpTarget = true;
        drift = _startedInterpTarget;
    }
    if (drift) {
        // Covers 2% of the remaining gap per update: a distance of 6 with a target of 4 becomes
        // 5.96.
        _lookAt = _lookAt + (_targetLookAt - _lookAt) * 0.02f;
        _offset = {_offset.x + (_targetOffset.x - _offset.x) * 0.02f, _offset.y + (_targetOffset.y - _offset.y) * 0.02f};
        _distance += (_targetDistance - _distance) * 0.02f;
    }
    _angSpeed = {_angSpeed.x * _friccoef.x, _angSpeed.y * _friccoef.y};
    const float dt = Engine::Time::deltaTime();
    // Only the elevation is limited; the azimuth may grow past a full turn because it is used only
    // through sine and cosine.
    _angle = {_angle.x + dt * _angSpeed.x, std::clamp(_angle.y + dt * _angSpeed.y, angLimits.x, angLimits.y)};
    if (!_camera) return;
    // The horizontal radius stays _distance at any elevation, which is why PosChanged divides
    // height by distance to recover the angle.
    _camera->SetPosition({std::cos(_angle.x) * _distance, std::sin(_angle.y) * _distance, std::sin(_angle.x) * _distance});
    _camera->LookAt(_lookAt);
    // Shifts after aiming, so the offset moves the car within the frame without turning the
    // camera, and right() already belongs to the new orientation.
    _camera->SetPosition(_camera->position() + _camera->right() * _offset.x + Engine::Vector3::up() * _offset.y);
}

void CameraRotation::Fields(Engine::Visitor& v) {
    v("_camera", _camera)("_targetDistance", _targetDistance)("_dragcoef", _dragcoef)("_friccoef", _friccoef)(
        "_targetOffset", _targetOffset)("angLimits", angLimits)("_angSpeed", _angSpeed)("_angle", _angle)(
        "_targetLookAt", _targetLookAt)("_offset", _offset)("_distance", _distance)("_lookAt", _lookAt)(
        "_startDragPos", _startDragPos)("isDragging", isDragging)("_active", _active)("_startedInterpTarget",
                                                                                       _startedInterpTarget);
}

}  // namespace Kalvo::Controller
