/*
 * Displays loading progress on a slider and a percentage label. While enabled, the scene loader's
 * event sets _progressTarget, Update eases _progressCurrent towards it, and SetDisplayedProgress
 * writes the result to the widgets. Widgets that are not assigned are skipped.
 */
#include "game/ui/UIOverlaySceneLoad.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Manager.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/PopupText.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIOverlaySceneLoad);

void UIOverlaySceneLoad::Fields(Engine::Visitor& v) {
    v("_slider", _slider)("_textProgress", _textProgress)("_textInfo", _textInfo)("_canvasGroup", _canvasGroup)(
        "_smoothTime", _smoothTime)("_fadeTime", _fadeTime);
}

void UIOverlaySceneLoad::ResetProgress() {
    // The speed is SmoothDamp's velocity, carried from frame to frame; left over, it would push
    // the bar at the start of the next load.
    _progressTarget = _progressSpeed = _progressCurrent = 0;
    SetDisplayedProgress(0);
}

void UIOverlaySceneLoad::Setup(const std::any& text) {
    SetTextInfo(ContextText(text));
    ResetProgress();
}

void UIOverlaySceneLoad::SetProgress(float target) { _progressTarget = std::clamp(target, 0.f, 1.f); }

void UIOverlaySceneLoad::ForceProgress(float f) {
    _progressTarget = _progressCurrent = f;
    SetDisplayedProgress(f);
}

float UIOverlaySceneLoad::DisplayedProgress() const { return _slider ? _slider->value() : 0.f; }

void UIOverlaySceneLoad::SetDisplayedProgress(float value) {
    if (_slider) _slider->SetValueWithoutNotify(value);
    // Rounds to the nearest whole percent: 0.456 shows as 46%.
    if (_textProgress) _textProgress->SetText(std::to_string(std::lround(value * 100)) + "%");
}

void UIOverlaySceneLoad::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void UIOverlaySceneLoad::SetTextInfo(const std::string& text) {
    if (!_textInfo) return;
    _textInfo->SetText(text);
    // Toggles the label's parent, not just the label, so an empty text also hides whatever else
    // sits under that parent.
    if (Engine::Transform* parent = _textInfo->transform().parent()) parent->gameObject().SetActive(!text.empty());
}

void UIOverlaySceneLoad::OnEnable() {
    if (Managers::SceneLoader* loader = Managers::Manager::Scene())
        _loadProgress = loader->OnLoadProgressUpdated.Connect([this](float p) { SetProgress(p); });
    // Enabling starts again from 0, so a progress forced before activation is lost.
    ResetProgress();
}

void UIOverlaySceneLoad::OnDisable() { _loadProgress = {}; }

void UIOverlaySceneLoad::Update() {
    const float next = Engine::Mathf::SmoothDamp(_progressCurrent, _progressTarget, _progressSpeed, _smoothTime,
                                                 Engine::Mathf::Infinity, Engine::Time::deltaTime());
    // A negligible step leaves the widgets alone and saves building the label string, but
    // _progressCurrent still advances.
    if (!Engine::Mathf::Approximately(next, _progressCurrent)) SetDisplayedProgress(next);
    _progressCurrent = next;
}

}  // namespace Kalvo::View
