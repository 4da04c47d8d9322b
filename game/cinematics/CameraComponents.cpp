/*
 * Sets up cameras and their volume for cinematic scenes and animates the drone overlay. The
 * culling controller applies its data when enabled and again on each change event, until it is
 * disabled. The profile and depth texture are set once, on creation. The overlay is redrawn each
 * frame from game time, an animated shift and the system clock.
 */
#include "game/cinematics/CameraComponents.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CLog.h"
#include "game/core/GraphicsQuality.h"
#include "game/core/QualityDataProvider.h"
#include "game/flow/Tags.h"

namespace Kalvo::Controller {

void CameraLayerVisibilityController::Fields(Engine::Visitor& v) {
    v("_data", _dataPath);
    // Only the path is serialized; the asset is loaded from it on reading, and an empty path
    // clears the data.
    if (v.Reading()) _data = _dataPath.empty() ? nullptr : Engine::Resources::Load<CameraLayerVisibilityData>(_dataPath);
}

void CameraLayerVisibilityController::OnEnable() {
    if (!_data) return;
    _changed = _data->OnValuesChanged.Connect([this] { Apply(); });
    // Catches up with changes made while this was disabled, when no handler was connected.
    Apply();
}

// The handler captures `this`, so the connection is dropped here and made anew on the next enable.
void CameraLayerVisibilityController::OnDisable() { _changed = {}; }

void CameraLayerVisibilityController::Apply() {
    if (!_data) return;
    for (Engine::Camera* camera : gameObject().GetComponentsInChildren<Engine::Camera>(true)) {
        const std::vector<float> d = _data->GetCullDistance(camera->farClipPlane);
        // The data returns 32 distances even on its error paths, so the camera's array must have
        // room for that many.
        std::copy(d.begin(), d.end(), camera->layerCullDistances.begin());
        camera->layerCullSpherical = _data->UseSphericalCullFrustum();
    }
}

void PostProcessProfileController::Awake() {
    if (!volume) return;
    const auto& data = Model::DB::QualityDataProvider::Instance().GetDataOfLevel(Utils::GraphicsQuality::Level());
    auto profile = data.postProcessProfile.empty()
                       ? nullptr
                       : Engine::Resources::Load<Engine::PostProcessProfile>(data.postProcessProfile);
    if (!profile) {
        CLog::Warning("no post-processing profile '" + data.postProcessProfile + "': the volume keeps its own");
        return;
    }
    volume->SetProfile(*profile);
}

void FlareCameraCheck::Awake() {
    Engine::GameObject* root = Engine::Scenes().FindWithTag(Const::Tags::CameraRoot);
    if (auto* camera = root ? root->GetComponentInChildren<Engine::Camera>(true) : nullptr) camera->depthTexture = true;
}

std::string DroneViewController::TimerText(int minute, int second, int millisecond) {
    char buf[160];
    // Milliseconds run 0 to 999, so the last field runs 0 to 62 and stays at two digits.
    std::snprintf(buf, sizeof buf,
                  "<mspace=0.6em>%02d</mspace>:<mspace=0.6em>%02d</mspace>:<mspace=0.6em>%02d</mspace>", minute,
                  second, millisecond / 16);
    return buf;
}

void DroneViewController::Update() {
    // |sin| stays below the default 0.5 for a third of each cycle, so at speed 1 the dot shows for
    // about 1.05 of every 3.14 seconds.
    if (_recDot) _recDot->SetActive(std::abs(std::sin(Engine::Time::time() * _recDotBlinkSpeed)) < _recDotActiveTime);
    if (_exposureBarNumbers) _exposureBarNumbers->anchoredPosition = {_numbersTravelDistance * _numbersShift, 0};
    if (_timer) {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        // Taken from the same instant as the minute and second, so the three fields agree when a
        // second rolls over.
        const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        _timer->SetText(TimerText(local.tm_min, local.tm_sec, ms));
    }
}

void DroneViewController::Fields(Engine::Visitor& v) {
    v("_recDot", _recDot)("_exposureBarNumbers", _exposureBarNumbers)("_timer", _timer)("_numbersTravelDistance",
                                                                                        _numbersTravelDistance)(
        "_recDotBlinkSpeed", _recDotBlinkSpeed)("_recDotActiveTime", _recDotActiveTime)("_numbersShift", _numbersShift);
}

}  // namespace Kalvo::Controller
