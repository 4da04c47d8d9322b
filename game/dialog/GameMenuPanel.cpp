/*
 * Slides the menu's entries in and out on button presses and Escape, and closes them again by
 * timer. ShowAsync raises a counter, and both its own continuation and the close timer compare
 * against it, so an older showing cannot close a newer one. Transitions started here run under the
 * token handed in by SetCancellationToken. Wardrobe, garage and back only raise events for the
 * listener, while history, settings and sharing are carried out here.
 */
#include "game/dialog/GameMenuPanel.h"

#include "engine/async/FireAndForget.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/ShareService.h"
#include "game/core/Manager.h"
#include "game/customization/CustomizationUI.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "game/flow/ObjectLocator.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(GameMenuPanel);

void GameMenuPanel::Fields(Engine::Visitor& v) {
    UITwinerTimelinePanel::Fields(v);
    v("_closeTimeout", _closeTimeout)("_open", _open)("_back", _back)("_wardrobe", _wardrobe)("_garage", _garage)(
        "_history", _history)("_share", _share)("_settings", _settings)("_custUnavailable", _custUnavailable);
}

void GameMenuPanel::Awake() {
    UITwinerTimelinePanel::Awake();
    auto on = [this](const Engine::Ref<Engine::Button>& button, auto handler) {
        if (button) _connections.push_back(button->onClick.Connect(handler));
    };
    // The token is read at the press, so one set after Awake is the one used.
    on(_open, [this] { Engine::FireAndForget(ShowAsync(_token), "opening the game menu"); });
    // The screen opened from here offers back: the story does not wait for it.
    on(_wardrobe, [this] {
        UISounds::Play("but_switch");
        Customization::CustomizationUI::IsOpenedViaGameplayMenu = true;
        OnWardrobeClicked.Invoke();
    });
    on(_garage, [this] {
        UISounds::Play("but_switch");
        Customization::CustomizationUI::IsOpenedViaGameplayMenu = true;
        OnGarageClicked.Invoke();
    });
    on(_back, [this] {
        UISounds::Play("but_close");
        OnBackClicked.Invoke();
    });
    on(_share, [this] { Share(); });
    on(_history, [this] { OpenHistory(); });
    on(_settings, [this] { OpenReadingSettings(); });
}

void GameMenuPanel::OnEnable() {
    // Escape opens and closes the menu when nothing above it is open.
    _escape = Engine::BackStack::Push(
        [self = Engine::Ref<GameMenuPanel>(this)] {
            // The entry holds a reference, not a bare pointer, and does nothing once the menu is
            // gone or its token is cancelled.
            if (!self || self->_token.IsCancellationRequested()) return;
            // The flag changes when a transition starts, so Escape during the slide in already
            // closes the menu.
            if (self->_shown) Engine::FireAndForget(self->HideAsync(self->_token), "closing the game menu");
            else Engine::FireAndForget(self->ShowAsync(self->_token), "opening the game menu");
        },
        true);
    if (!_open) return;
    // Hidden on each enable, then brought back by the routine after kOpenButtonDelay, 2 s.
    _open->gameObject().SetActive(false);
    StartRoutine(ShowOpenLater(Engine::Ref<Engine::GameObject>(&_open->gameObject()), kOpenButtonDelay));
}

Engine::Routine GameMenuPanel::ShowOpenLater(Engine::Ref<Engine::GameObject> open, float seconds) {
    co_yield Engine::WaitForSeconds{seconds};
    if (open) open->SetActive(true);
}

void GameMenuPanel::ShowGarageWardrobeButtons(bool value) {
    if (_wardrobe) {
        _wardrobe->gameObject().SetActive(value);
        _wardrobe->interactable = value;
    }
    if (_garage) {
        _garage->gameObject().SetActive(value);
        auto* profile = Managers::Manager::Profile();
        // Without a profile or a valid car owner the garage stays visible but cannot be pressed.
        _garage->interactable = value && profile && profile->Story().Car().GetOwner().IsValid();
    }
    if (_custUnavailable) _custUnavailable->SetActive(!value);
}

// Takes the menu off the back stack while it is disabled; OnEnable pushes a new entry.
void GameMenuPanel::OnDisable() { _escape.Pop(); }

void GameMenuPanel::Hide() {
    _shown = false;
    UITwinerTimelinePanel::Hide();
}

Engine::Task<> GameMenuPanel::HideAsync(Engine::CancellationToken token) {
    // This is not a coroutine, so the flag drops at the call itself, and a close timer firing
    // during the slide out finds nothing left to do.
    _shown = false;
    return UITwinerTimelinePanel::HideAsync(token);
}

Engine::Task<> GameMenuPanel::ShowAsync(Engine::CancellationToken token) {
    _shown = true;
    // If the first showing (1) is still sliding in when the menu is shown again (2), the first
    // call finds 1 against 2 after its await and leaves without starting a timer.
    const int show = ++_shows;
    Engine::Ref<GameMenuPanel> self(this);
    co_await UITwinerTimelinePanel::ShowAsync(token);
    if (!self || show != self->_shows) co_return;
    // On the shared host: the timer outlives the menu being switched off, and only starts a hide.
    if (Engine::Component* host = Managers::Manager::RoutineHost())
        host->StartRoutine(CloseLater(self, self->_closeTimeout, show));
}

// Static and given a reference, because it runs on another component and may resume after the menu
// is destroyed.
Engine::Routine GameMenuPanel::CloseLater(Engine::Ref<GameMenuPanel> self, float seconds, int show) {
    co_yield Engine::WaitForSeconds{seconds};
    // Only the showing it was started for: the menu may have closed and opened again since.
    if (!self || self->_token.IsCancellationRequested() || !self->_shown || self->_shows != show) co_return;
    Engine::FireAndForget(self->HideAsync(self->_token), "closing the game menu");
}

void GameMenuPanel::OpenHistory() {
    auto* locator = Managers::Manager::ObjectLocator();
    HistoryPanel* history = locator ? locator->LocateUI<HistoryPanel>(false) : nullptr;
    // With no history panel to be found, the press does nothing and the menu stays as it is.
    if (!history) return;
    UISounds::Play("but_switch");
    Hide();  // the back-log takes the screen; the menu would only cover it
    history->Open();
}

void GameMenuPanel::OpenReadingSettings() {
    auto* locator = Managers::Manager::ObjectLocator();
    ReadingSettingsPanel* panel = locator ? locator->LocateUI<ReadingSettingsPanel>(false) : nullptr;
    if (!panel) return;
    UISounds::Play("but_switch");
    // Also clears the shown flag, so a pending close timer has no effect while the settings are
    // open.
    Hide();
    panel->Open();
}

void GameMenuPanel::Share() { Engine::ShareService::ShareScreenshot(kShareFileName, kShareScale); }

}  // namespace Kalvo::View::DialogSystem
