#pragma once
// The overlay that stays on screen during an episode: the hold-to-skip button of skippable scenes.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "game/dialog/UIButtonSkip.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class GameOnScreenPanel final : public UIPanel {
public:
    // Activates or deactivates the skip button.
    void ShowSkipButton(bool value);
    // Activates the panel with the skip button hidden.
    void Show() override;

    Engine::Event<> OnSkip;

    UIButtonSkip* SkipButton() const { return _skip.get(); }
    void Fields(Engine::Visitor& v) override { v("_skip", _skip); }

protected:
    void Awake() override;

private:
    Engine::Ref<UIButtonSkip> _skip;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View::DialogSystem
