#pragma once
// The camera side of the cinematic scenes: per-layer culling from shared data, the volume's
// profile by graphics quality, the depth texture lens flares need, and the drone-camera overlay.
#include <memory>
#include <string>

#include "engine/async/Connection.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cinematics/CameraLayerVisibilityData.h"

namespace Kalvo::Controller {

// Gives every camera below it (inactive ones too) the data's per-layer distances of its far plane.
class CameraLayerVisibilityController final : public Engine::Component {
public:
    std::shared_ptr<CameraLayerVisibilityData> _data;
    void Apply();
    void Fields(Engine::Visitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _dataPath;
    Engine::Connection _changed;
};

// When created, gives the volume the profile the quality data names for the current quality level.
class PostProcessProfileController final : public Engine::Component {
public:
    Engine::Ref<Engine::PostProcessVolume> volume;
    void Fields(Engine::Visitor& v) override { v("volume", volume); }

protected:
    void Awake() override;
};

// When created, makes the camera under the "CameraRoot" tag (when there is one) keep its depth.
class FlareCameraCheck final : public Engine::Component {
protected:
    void Awake() override;
};

// The drone camera's overlay: a blinking record dot, sliding exposure numbers and a running clock.
class DroneViewController final : public Engine::Component {
public:
    static constexpr const char* kTimerFormat =
        "<mspace=0.6em>{0:00}</mspace>:<mspace=0.6em>{1:00}</mspace>:<mspace=0.6em>{2:00}</mspace>";
    // kTimerFormat filled with two-digit minute, second and millisecond / 16.
    static std::string TimerText(int minute, int second, int millisecond);

    Engine::Ref<Engine::GameObject> _recDot;
    Engine::Ref<Engine::RectTransform> _exposureBarNumbers;
    Engine::Ref<Engine::Text> _timer;
    float _numbersTravelDistance = 100;
    float _recDotBlinkSpeed = 1;
    float _recDotActiveTime = 0.5f;
    float _numbersShift = 0;  // animated

    void Update() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
