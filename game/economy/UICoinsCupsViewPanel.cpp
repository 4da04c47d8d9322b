/*
 * Extends the coin panel with a cup label that shows the current balance and then follows the
 * profile's change event.
 */
#include "game/economy/UICoinsCupsViewPanel.h"

#include "game/core/Manager.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::View {

void UICoinsCupsViewPanel::Fields(Engine::Visitor& v) {
    UICoinsViewPanel::Fields(v);
    v("_cupsLabel", _cupsLabel)("_cupsName", _cupsName);
}

void UICoinsCupsViewPanel::Follow() {
    UICoinsViewPanel::Follow();
    auto* profile = Managers::Manager::Profile();
    if (!profile) return;
    auto& user = profile->User();
    // Calling Follow again keeps the existing connection, so a change is written once, while the
    // label is still refreshed below.
    if (!_cupsChanged.connected())
        _cupsChanged = user.OnCupsChanged.Connect([this](int cups) { Write(_cupsLabel, cups, _cupsName); });
    Write(_cupsLabel, user.GetCupsAsync().Result(), _cupsName);
}

}  // namespace Kalvo::View
