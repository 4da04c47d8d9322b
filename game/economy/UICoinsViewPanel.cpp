#include "game/economy/UICoinsViewPanel.h"

#include <string>

#include "game/core/Manager.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UICoinsViewPanel::Fields(Engine::Visitor& v) {
    UIPanel::Fields(v);
    v("_coinsLabel", _coinsLabel)("_storeButton", _storeButton);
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

void UICoinsViewPanel::Write(const Engine::Ref<Engine::Text>& label, int count) {
    if (label) label->SetText(std::to_string(count));
}

void UICoinsViewPanel::Follow() {
    auto* profile = Managers::Manager::Profile();
    if (!profile) return;
    auto& user = profile->User();
    if (!_coinsUpdated.connected())
        _coinsUpdated = user.OnCoinsUpdated.Connect([this](int coins) { Write(_coinsLabel, coins); });
    Write(_coinsLabel, user.GetCoinsAsync().Result());
}

}  // namespace Kalvo::View
