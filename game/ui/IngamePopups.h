/*
 * Keeps references to popups and hands them out as plain pointers, one per role. The references
 * are filled through Fields. Showing a popup and waiting for its button is left to the caller,
 * through PopupPanel.
 */
#pragma once
// Holds the five in-game popups under the game's UI root.
#include "engine/scene/Ref.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class IngamePopups : public Engine::Component {
public:
    PopupPanel* EndEpisode() const { return _endEpisode.get(); }
    PopupPanel* End() const { return _end.get(); }
    PopupPanel* NotEnoughCoins() const { return _notEnoughCoins.get(); }
    PopupPanel* NotEnoughCups() const { return _notEnoughCups.get(); }
    PopupPanel* PurchaseConfirmation() const { return _purchaseConfirmation.get(); }

    // A popup added to this holder needs an entry here as well, or the visitor never sees its
    // reference.
    void Fields(Engine::Visitor& v) override {
        v("_endEpisode", _endEpisode)("_end", _end)("_notEnoughCoins", _notEnoughCoins)("_notEnoughCups",
                                                                                         _notEnoughCups)(
            "_purchaseConfirmation", _purchaseConfirmation);
    }

private:
    Engine::Ref<PopupPanel> _endEpisode, _end, _notEnoughCoins, _notEnoughCups, _purchaseConfirmation;
};

}  // namespace Kalvo::View
