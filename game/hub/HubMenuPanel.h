#pragma once
// The hub's main button panel: play, restart, rewarded advert and settings. It only raises events
// and takes setup data; the hub flow decides what each press does.
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class HubMenuPanel : public UIPanel {
public:
    // A bool: whether restart is possible (a story save exists). A pair (bool available, int
    // coins): handed to the advert button's AdsButton. Null is an ArgumentError; anything else an ArgumentError
    // "unexpected data type " + its type name.
    void Setup(const std::any& data) override;
    // The black cover that keeps the screen dark while the episode loads.
    void HackyBlackBGVisible(bool visible);

    Engine::Event<> OnPlayClicked, OnRestartClicked, OnAdsClicked, OnSettingsClicked;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _btPlay, _btRestart, _btAds, _btSettings;
    Engine::Ref<Engine::Image> _hackBlackBG;
    Engine::Ref<Engine::GameObject> _continueHint;  // "continue where you stopped": only with a save
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
