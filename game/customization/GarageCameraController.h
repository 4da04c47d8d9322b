#pragma once
// The garage camera's fly-overs: frames the view point of each category the player opens (and
// the interior while zoomed), fitted to the screen's aspect ratio, through an orbit interpolator.
// Its state events tell the free orbit (CameraRotation) when to stop and where to resume.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"
#include "game/customization/CameraPointsGarage.h"
#include "game/customization/InterpolatorOrbit.h"

namespace Kalvo::Controller {

class GarageManager;

class GarageCameraController final : public Engine::Component {
public:
    Engine::Ref<GarageManager> _garageManager;
    Engine::Ref<Engine::Transform> _camera;
    Engine::Ref<Engine::Transform> _tmp;  // scratch target of a flight
    Engine::AnimationCurve _curveDist1, _curveDist2, _curveAng;
    float _duration = 1.6f;
    float _camDistance = 4.3f;  // the orbit radius
    Engine::Ref<Engine::GameObject> _car;
    Engine::Ref<CameraPointsGarage> _cameraPoints;
    Engine::Event<bool, PosData> OnStateChanged;
    Utils::SHash lastCategory, prevCategory;

    void OnCarLoadedHandler(Engine::GameObject& car);
    void CategorySelected(const Utils::SHash& id);
    void ZoomClicked(bool isZoomed);
    Engine::Transform* GetCamera() const { return _camera.get(); }
    const InterpolatorOrbit* interpolator() const { return _io.get(); }

    void Awake() override;
    void Update() override;
    void Fields(Engine::Visitor& v) override;

private:
    std::unique_ptr<InterpolatorOrbit> _io;
    Engine::Connection _ioState, _carLoaded, _category, _zoom;
};

}  // namespace Kalvo::Controller
