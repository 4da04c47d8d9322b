#pragma once
// The coin balance with a button to the store: follows the user profile's coins and raises
// OnStoreClicked when the button is pressed (the screen that owns it decides what follows). With a
// name key, the number carries the currency's name after it, unseen, for the terminal to read
// ("30 coins") where the screen shows the picture.
#include <string>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UICoinsViewPanel : public UIPanel {
public:
    Engine::Event<> OnStoreClicked;

    void Fields(Engine::Visitor& v) override;
    void Awake() override;
    void OnEnable() override;

protected:
    // Subscribes to the profile (once one is registered) and shows the balances it holds now.
    virtual void Follow();
    static void Write(const Engine::Ref<Engine::Text>& label, int count, const std::string& nameKey);

    Engine::Ref<Engine::Text> _coinsLabel;
    std::string _coinsName;  // a localization key; empty: the bare number
    Engine::Ref<Engine::Button> _storeButton;

private:
    Engine::Connection _coinsUpdated, _storePressed;
};

}  // namespace Kalvo::View
