#pragma once
// The container of the hub's popups. Showing it hides every popup, so each visit to the hub starts
// with none open; the hub flow then opens them one at a time and awaits their answers.
#include "engine/scene/Ref.h"
#include "game/ui/PopupAdWatched.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class HubMenuPopups : public UIPanel {
public:
    void Show() override;

    PopupPanel* Restart() const { return _restart.get(); }
    PopupPanel* WatchAd() const { return _watchAd.get(); }
    PopupAdWatched* AdWatched() const { return _adWatched.get(); }
    PopupPanel* DailyReward() const { return _dailyReward.get(); }
    PopupPanel* NotEnoughCups() const { return _notEnoughCups.get(); }
    PopupPanel* Exit() const { return _exit.get(); }

    void Fields(Engine::Visitor& v) override;

private:
    Engine::Ref<PopupPanel> _restart, _watchAd, _dailyReward, _notEnoughCups, _exit;
    Engine::Ref<PopupAdWatched> _adWatched;
};

}  // namespace Kalvo::View
