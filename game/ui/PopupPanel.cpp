/*
 * Turns button presses into the answer of the pending wait. Awake connects each button to a sound
 * and to PopupResult, and GetResultAsync waits there for the first press. While the popup is
 * enabled, an entry on the back stack routes Escape to the close button.
 */
#include "game/ui/PopupPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/BackStack.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupPanel);

void PopupPanel::Fields(Engine::Visitor& v) { v("_btLeft", _btLeft)("_btRight", _btRight)("_btClose", _btClose); }

void PopupPanel::Awake() {
    auto wire = [this](Engine::Button* b, const char* sound, EPopupButtons result) {
        // A popup may lack some of the buttons; those are simply not wired.
        if (!b) return;
        _connections.push_back(b->onClick.Connect([this, sound, result] {
            // The sound plays even when no wait is pending; Answer then changes nothing.
            UISounds::Play(sound);
            _tcs.Answer(result);
        }));
    };
    wire(_btLeft.get(), "but_close", EPopupButtons::Left);
    wire(_btRight.get(), "but_switch", EPopupButtons::Right);
    wire(_btClose.get(), "but_close", EPopupButtons::Close);
}

void PopupPanel::OnEnable() {
    UISounds::Play("but_up");
    // Escape closes the card as its close button does; a card without one waits for its answer.
    _escape = Engine::BackStack::Push([self = Engine::Ref<PopupPanel>(this)] {
        // The handler holds a Ref, not a bare this, so it can tell when the popup is gone.
        Engine::Button* close = self ? self->_btClose.get() : nullptr;
        if (close && close->gameObject().activeInHierarchy() && close->IsInteractable()) close->Press();
    });
}

// Removes the handler, so a hidden popup no longer reacts to Escape.
void PopupPanel::OnDisable() { _escape.Pop(); }


Engine::Task<EPopupButtons> PopupPanel::GetResultAsync(Engine::CancellationToken token) {
    return _tcs.Await(*this, token);
}

}  // namespace Kalvo::View
