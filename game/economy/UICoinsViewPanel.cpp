/*
 * Shows the coin count in a label and turns presses of the store button into an event. Awake wires
 * the button, and both Awake and OnEnable run Follow, which subscribes to the profile and rewrites
 * the label. The current balance and later updates both go through Write.
 */
#include "game/economy/UICoinsViewPanel.h"

#include <string>

#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UICoinsViewPanel::Fields(Engine::Visitor& v) {
    UIPanel::Fields(v);
    v("_coinsLabel", _coinsLabel)("_storeButton", _storeButton)("_coinsName", _coinsName);
}

void UICoinsViewPanel::Awake() {
    if (_storeButton)
        _storePressed = _storeButton->onClick.Connect([this] {
            UISounds::Play("but_switch");
            OnStoreClicked.Invoke();
        });
    Follow();
}

void UICoinsViewPanel::OnEnable() { Follow(); }

void UICoinsViewPanel::Write(const Engine::Ref<Engine::Text>& label, int count, const std::string& nameKey) {
    if (!label) return;
    std::string text = std::to_string(count);
    // Transparent and at the smallest size; joined by a no-break space so it never wraps the number.
    if (const auto* loc = Managers::Manager::UILocalization(); loc && !nameKey.empty())
        text += "<size=0%><color=#00000000>\u00a0" + loc->GetString(std::string_view(nameKey)) + "</color></size>";
    label->SetText(text);
}

// Runs again on each enable: connected() keeps it to one subscription, while the balance is
// written anew. Without a profile it does nothing, and a later enable tries again.
void UICoinsViewPanel::Follow() {
    auto* profile = Managers::Manager::Profile();
    if (!profile) return;
    auto& user = profile->User();
    if (!_coinsUpdated.connected())
        _coinsUpdated = user.OnCoinsUpdated.Connect([this](int coins) { Write(_coinsLabel, coins, _coinsName); });
    Write(_coinsLabel, user.GetCoinsAsync().Result(), _coinsName);
}

}  // namespace Kalvo::View
