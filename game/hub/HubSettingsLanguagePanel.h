#pragma once
// The settings' language choice: one button per language; the current one stays selected.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "game/localization/UILocalizationButton.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class HubSettingsLanguagePanel : public UIPanel {
public:
    void Show() override;
    void Hide() override;
    // Switches the interface (and the next episode's story) to the button's language and saves
    // the user profile, which keeps the choice.
    void OnSomeButtonPressed(Localization::UILocalizationButton* button);
    void UpdateButtonSelectedStatus();

    void Fields(Engine::Visitor& v) override { v("_btExit", _btExit)("_buttons", _buttons); }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Button> _btExit;
    std::vector<Engine::Ref<Localization::UILocalizationButton>> _buttons;
    std::vector<Engine::Connection> _connections;
    Engine::BackStack::Entry _back;
};

}  // namespace Kalvo::View
