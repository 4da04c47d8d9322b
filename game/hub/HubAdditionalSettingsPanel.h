#pragma once
// The developer part of the settings: graphics quality buttons (one per level, copied from the
// template button under their root), cache and quality resets, and a re-read of the user profile.
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class HubAdditionalSettingsPanel : public UIPanel {
public:
    // Hides and raises OnHidden.
    void Hide() override;
    // Clears the user profile in the save-file store, then reads it back into the running game.
    void ResetUserProfile();
    // One copy of the root's first button per settable quality level, labelled, tinted and wired.
    void InitQualitySettingsButton();

    Engine::Event<> OnHidden;

    void Fields(Engine::Visitor& v) override {
        v("_btExit", _btExit)("_btClearCache", _btClearCache)("_btClearQualitySettings", _btClearQualitySettings)(
            "_btClearProfileUser", _btClearProfileUser)("_qualitySettingsButtonsRoot", _qualitySettingsButtonsRoot);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _btExit, _btClearCache, _btClearQualitySettings, _btClearProfileUser;
    Engine::Ref<Engine::GameObject> _qualitySettingsButtonsRoot;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
