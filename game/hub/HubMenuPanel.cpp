/*
 * Turns button presses into a click sound followed by an event, and takes its state through Setup,
 * where the type of the data selects what is updated. Parts left unset in the scene are skipped.
 */
#include "game/hub/HubMenuPanel.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/AdsButton.h"
#include "game/ui/SetupContext.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void HubMenuPanel::Fields(Engine::Visitor& v) {
    v("_btPlay", _btPlay)("_btRestart", _btRestart)("_btAds", _btAds)("_btSettings", _btSettings)(
        "_hackBlackBG", _hackBlackBG)("_continueHint", _continueHint);
}

void HubMenuPanel::Awake() {
    auto wire = [this](Engine::Button* button, Engine::Event<>& event) {
        if (!button) return;
        // The event is captured by reference, which works because wire is given members of this
        // panel, not temporaries.
        _connections.push_back(button->onClick.Connect([&event] {
            UISounds::Play("but_switch");
            event.Invoke();
        }));
    };
    wire(_btPlay.get(), OnPlayClicked);
    wire(_btRestart.get(), OnRestartClicked);
    wire(_btAds.get(), OnAdsClicked);
    wire(_btSettings.get(), OnSettingsClicked);
}

void HubMenuPanel::Setup(const std::any& data) {
    if (!data.has_value()) throw Engine::ArgumentError("data");
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types: an int is not taken as a bool.
    if (const bool* restart = std::any_cast<bool>(&data)) {
        if (_btRestart) {
            _btRestart->interactable = *restart;
            // A restart with nothing to restart reads as unavailable.
            if (auto* image = _btRestart->gameObject().GetComponent<Engine::Image>()) image->color.a = *restart ? 1.f : 0.45f;
        }
        if (_continueHint) _continueHint->SetActive(*restart);
        return;
    }
    if (const auto* ads = std::any_cast<std::pair<bool, int>>(&data)) {
        // Without an advert button or its AdsButton component the pair is accepted and has no
        // effect.
        if (auto* button = _btAds ? _btAds->gameObject().GetComponent<AdsButton>() : nullptr)
            button->Setup(ads->first, ads->second);
        return;
    }
    throw Engine::ArgumentError("unexpected data type " + ContextTypeName(data));
}

void HubMenuPanel::HackyBlackBGVisible(bool visible) {
    if (_hackBlackBG) _hackBlackBG->gameObject().SetActive(visible);
}

}  // namespace Kalvo::View
