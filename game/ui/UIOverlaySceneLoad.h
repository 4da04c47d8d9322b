#pragma once
// The loading screen: a progress bar that glides towards the progress the scene loader reports
// while the screen is active, a percentage and an optional information line.
#include <string>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIOverlaySceneLoad : public UIPanel {
public:
    // `text` is the information line; resets the bar to 0.
    void Setup(const std::any& text) override;
    // The target, clamped to [0, 1].
    void SetProgress(float target);
    // Target, current and displayed progress at once, without smoothing.
    void ForceProgress(float f);
    float DisplayedProgress() const;
    void SetDisplayedProgress(float value);
    void SetAlpha(float alpha);
    void SetTextInfo(const std::string& text);

    void Fields(Engine::Visitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ResetProgress();

    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Text> _textProgress;
    Engine::Ref<Engine::Text> _textInfo;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _smoothTime = 1;
    float _fadeTime = 0.5f;
    float _progressTarget = 0, _progressSpeed = 0, _progressCurrent = 0;
    Engine::Connection _loadProgress;
};

}  // namespace Kalvo::View
