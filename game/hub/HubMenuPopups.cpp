/*
 * Shows the container first, then hides each popup that is set. The list spells out IUIPanel*
 * because the popups are of two classes, so their pointers need a common type.
 */
#include "game/hub/HubMenuPopups.h"

namespace Kalvo::View {

void HubMenuPopups::Fields(Engine::Visitor& v) {
    v("_restart", _restart)("_watchAd", _watchAd)("_adWatched", _adWatched)("_dailyReward", _dailyReward)(
        "_notEnoughCups", _notEnoughCups)("_exit", _exit);
}

void HubMenuPopups::Show() {
    UIPanel::Show();
    for (IUIPanel* popup : std::initializer_list<IUIPanel*>{_notEnoughCups.get(), _restart.get(), _dailyReward.get(),
                                                            _adWatched.get(), _watchAd.get(), _exit.get()})
        if (popup) popup->Hide();
}

}  // namespace Kalvo::View
