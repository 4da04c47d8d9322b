/*
 * Turns a category choice into a camera flight: it takes the category's pair of view points from
 * the car, blends them by aspect ratio into _tmp and hands that to the interpolator, which Update
 * steps. Zooming uses the same path, with the interior as the category.
 */
#include "game/customization/GarageCameraController.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/customization/GarageManager.h"

namespace Kalvo::Controller {

namespace {

Engine::AnimationCurve OrLinear(Engine::AnimationCurve c) {
    return c.empty() ? Engine::AnimationCurve::Linear(0, 0, 1, 1) : c;
}

}  // namespace

void GarageCameraController::Awake() {
    if (_garageManager) {
        _carLoaded = _garageManager->OnCarLoaded.Connect([this](Engine::GameObject* car) {
            if (car) OnCarLoadedHandler(*car);
        });
        _category = _garageManager->OnCategorySelected.Connect([this](Utils::SHash id) { CategorySelected(id); });
        _zoom = _garageManager->OnZoomClicked.Connect([this](bool zoomed) { ZoomClicked(zoomed); });
    }
    // A car already set on the component serves until OnCarLoaded replaces it.
    if (_car) _cameraPoints = _car->GetComponent<CameraPointsGarage>();
    _io = std::make_unique<InterpolatorOrbit>(_camera.get(), _camDistance, OrLinear(_curveDist1), OrLinear(_curveDist2),
                                              OrLinear(_curveAng));
    _ioState = _io->OnStateChanged.Connect([this](bool finished, PosData pose) { OnStateChanged(finished, pose); });
}

void GarageCameraController::Update() {
    if (_io) _io->Step(Engine::Time::deltaTime());
}

void GarageCameraController::OnCarLoadedHandler(Engine::GameObject& car) {
    _car = &car;
    _cameraPoints = car.GetComponent<CameraPointsGarage>();
}

void GarageCameraController::CategorySelected(const Utils::SHash& id) {
    if (id == lastCategory) return;
    // Stored even when no flight can start, and a repeat then returns early, so the car has to be
    // loaded before its first category is selected. GarageManager raises its events in that order.
    lastCategory = id;
    if (!_cameraPoints || !_camera || !_tmp || !_io) return;
    const TransformPair& p = _cameraPoints->GetPoint(id);
    const float height = std::max(1.f, Engine::Screen::height());
    // k is about 0 at 4:3 and about 1 at 2.3333; 1920x1080 gives 1.7778 - 1.3333, about 0.44. A
    // narrower screen makes k negative: the position then moves past a, away from b, while the
    // rotation stays clamped at a.
    const float k = (Engine::Screen::width() / height - 1.3333f) / 1.0000001f;
    _tmp->SetPosition(p.a->position() + (p.b->position() - p.a->position()) * k);
    _tmp->SetRotation(Engine::Quaternion::Lerp(p.a->rotation(), p.b->rotation(), std::clamp(k, 0.f, 1.f)));
    _io->Interpolate(*_camera, *_tmp, _duration);
}

void GarageCameraController::ZoomClicked(bool isZoomed) {
    if (isZoomed) {
        // Saved first, since CategorySelected overwrites lastCategory; zooming out then flies back
        // to the category open before.
        prevCategory = lastCategory;
        CategorySelected(Utils::SHash("interior"));
    } else {
        CategorySelected(prevCategory);
    }
}

void GarageCameraController::Fields(Engine::Visitor& v) {
    v("_garageManager", _garageManager)("_camera", _camera)("_tmp", _tmp)("_curveDist1", _curveDist1)(
        "_curveDist2", _curveDist2)("_curveAng", _curveAng)("_duration", _duration)("_camDistance", _camDistance)(
        "_car", _car);
}

}  // namespace Kalvo::Controller
