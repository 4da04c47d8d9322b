#pragma once
// Drives the UI demo scene: its menu buttons open the popup, show and hide the animated and the
// tweened panel, and fade the overlay; the status line reports what happened.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/PopupAdWatched.h"
#include "game/ui/UITwinerPanel.h"
#include "game/ui/UIOverlayPanel.h"

namespace Kalvo::View {

class UiDemoController : public Engine::Component {
public:
    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Task<> AskAsync();
    Engine::Task<> ToggleAnimatedAsync();
    Engine::Task<> ToggleTweenedAsync();
    Engine::Task<> FadeAsync();
    void Status(const std::string& text);

    Engine::Ref<Engine::Button> _openPopup, _toggleAnimated, _toggleTweened, _fadeOverlay;
    Engine::Ref<Engine::Text> _status;
    Engine::Ref<PopupAdWatched> _popup;
    Engine::Ref<AnimatorUIPanel> _animated;
    Engine::Ref<UITwinerPanel> _tweened;
    Engine::Ref<UIOverlayPanel> _overlay;
    bool _tweenedShown = false;
    bool _busy = false;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
