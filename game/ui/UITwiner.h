#pragma once
// Poses one interface element from a single progress value (0..1) through a clip of property
// animations: anchored position, rotation, scale and canvas-group alpha.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TwinerClip.h"

namespace Kalvo::View {

class UITwiner : public Engine::Component {
public:
    float Progress() const { return _progress; }
    // Stores the value (clamped to [0, 1]) and applies it.
    void SetProgress(float progress);
    EMoveMode MoveMode() const { return _moveMode; }
    void SetMoveMode(EMoveMode mode) { _moveMode = mode; }
    EClipSource ClipSource() const { return _clipSource; }
    TwinerClip& Clip() { return _clip; }

    // Applies the progress; unless `force`, only when it changed since the last application.
    void ManualUpdate(bool force);
    // Self or Timeline only; then a forced update.
    void SetClipMode(EClipSource source, const TwinerClip& clip);
    // Records the element's current values as the rest values of the active clip.
    void CaptureDefaults();

    void Fields(Engine::Visitor& v) override;

protected:
    void OnEnable() override;

private:
    TwinerClip* ActiveClip();
    void Find();

    float _progress = 1;
    TwinerClip _clip;
    std::optional<TwinerClip> _clipExtern;
    EMoveMode _moveMode = EMoveMode::FadeIn;
    EClipSource _clipSource = EClipSource::Self;
    float _prevProgress = 0;
    Engine::Ref<Engine::RectTransform> Rxf;
    Engine::Ref<Engine::CanvasGroup> Cg;
    bool _found = false;
};

}  // namespace Kalvo::View
