#pragma once
// The black full-screen overlay that covers scene changes: fades to black and back in 0.5 s.
// Fades run on the shared routine host, so they go on across deactivations of the overlay.
#include <memory>

#include "engine/async/Routine.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/flow/IBlackScreenOverlay.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIOverlayBlackScreen : public UIPanel, public virtual IAsyncUIPanel, public IBlackScreenOverlay {
public:
    static constexpr float FadeTime = 0.5f;

    // Up to 0.01 counts as 0, from 0.99 as 1; the image is enabled exactly when the alpha is not 0.
    void SetAlpha(float alpha);
    float Alpha() const;
    // `alpha` is a float.
    void Setup(const std::any& alpha) override;
    // Enable or disable the image without touching its alpha.
    void Show() override;
    void Hide() override;
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;

    void Fields(Engine::Visitor& v) override { v("_bg", _bg); }

private:
    using Pending = Engine::TaskCompletionSource<bool>;
    Engine::Task<> FadeAsync(bool toBlack, Engine::CancellationToken token);
    static Engine::Routine Fade(Engine::Ref<UIOverlayBlackScreen> self, bool toBlack, std::shared_ptr<Pending> fade);

    Engine::Ref<Engine::Image> _bg;
    std::shared_ptr<Pending> _tcs;
};

}  // namespace Kalvo::View
