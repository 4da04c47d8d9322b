/*
 * Shows one speech line in one of two bubbles and waits for the tap that ends it. Setup takes a
 * bool to choose the bubble and other data to fill it; the bool has to come first, since data goes
 * to whichever bubble is active. GetResultAsync then connects a new tap to the continue button and
 * hands it to PlayBubbleLineAsync.
 */
#include "game/dialog/InkDialogPanel.h"

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/dialog/BubbleLine.h"
#include "game/dialog/TapWait.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkDialogPanel);

void InkDialogPanel::Setup(const std::any& data) {
    if (active) active->Hide();
    if (const bool* bust = std::any_cast<bool>(&data)) {
        active = *bust ? _dialogBust : _dialogNormal;
        DialogBubbleUIController* other = *bust ? _dialogNormal.get() : _dialogBust.get();
        if (other) other->Hide();
        return;
    }
    // With no bubble chosen yet, the normal one is used.
    if (!active) active = _dialogNormal;
    if (!active) throw Engine::InvalidProgramError("InkDialogPanel: no bubble");
    active->Setup(data);
}

void InkDialogPanel::SetButtonContinueEnabled(bool enabled) {
    if (!_buttonContinue) return;
    if (auto* image = _buttonContinue->gameObject().GetComponent<Engine::Image>()) image->raycastTarget = enabled;
    // Disabling also removes the click handlers, so each GetResultAsync connects its own, and
    // DoClick finds none left over from the last line.
    if (!enabled) _buttonContinue->onClick.Clear();
}

void InkDialogPanel::DoClick() {
    if (_buttonContinue) _buttonContinue->onClick();
}

Engine::Task<std::any> InkDialogPanel::GetResultAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!active) active = _dialogNormal;
    if (!active || !_buttonContinue) throw Engine::InvalidProgramError("InkDialogPanel: no bubble or continue button");
    auto tap = std::make_shared<TapWait>();
    gameObject().SetActive(true);
    active->Show();
    Engine::Ref<InkDialogPanel> self(this);
    Engine::Connection click = _buttonContinue->onClick.Connect([tap] { tap->Complete(); });
    SetButtonContinueEnabled(true);
    auto registration = token.Register([self, tap] {
        tap->Cancel();
        if (self) self->SetButtonContinueEnabled(false);
    });
    co_await PlayBubbleLineAsync(active, _buttonContinue->gameObject(), tap, _readBefore, token);
    registration.Dispose();
    if (self) self->SetButtonContinueEnabled(false);
    co_return std::any{};
}

}  // namespace Kalvo::View::DialogSystem
