#include "game/ui/PopupPanel.h"

#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(PopupPanel);

void PopupPanel::Fields(Engine::Visitor& v) { v("_btLeft", _btLeft)("_btRight", _btRight)("_btClose", _btClose); }

void PopupPanel::Awake() {
    auto wire = [this](Engine::Button* b, const char* sound, EPopupButtons result) {
        if (!b) return;
        _connections.push_back(b->onClick.Connect([this, sound, result] {
            UISounds::Play(sound);
            Answer(result);
        }));
    };
    wire(_btLeft.get(), "but_close", EPopupButtons::Left);
    wire(_btRight.get(), "but_switch", EPopupButtons::Right);
    wire(_btClose.get(), "but_close", EPopupButtons::Close);
}

void PopupPanel::OnEnable() { UISounds::Play("but_up"); }

void PopupPanel::Answer(EPopupButtons button) {
    if (!_tcs) return;
    auto tcs = std::move(_tcs);
    _tcs.reset();
    tcs->TrySetResult(button);
}

Engine::Task<EPopupButtons> PopupPanel::GetResultAsync(Engine::CancellationToken token) {
    Show();
    if (token.IsCancellationRequested()) throw Engine::OperationCanceledError();
    _tcs = std::make_shared<Engine::TaskCompletionSource<EPopupButtons>>();
    auto tcs = _tcs;
    const EPopupButtons button = co_await tcs->Task();
    co_await Engine::Delay(300);
    Hide();
    co_return button;
}

}  // namespace Kalvo::View
