#include "game/ui/UIPopupPanel.h"

#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIPopupPanel);

void UIPopupPanel::Fields(Engine::Visitor& v) {
    v("_hash", _hash)("_btClose", _btClose)("_btLeft", _btLeft)("_btRight", _btRight);
}

void UIPopupPanel::Awake() {
    auto wire = [this](Engine::Button* b, EPopupButtons result) {
        if (b) _connections.push_back(b->onClick.Connect([this, result] { Answer(result); }));
    };
    wire(_btClose.get(), EPopupButtons::Close);
    wire(_btLeft.get(), EPopupButtons::Left);
    wire(_btRight.get(), EPopupButtons::Right);
}

void UIPopupPanel::Show() {
    UIPanel::Show();
    UISounds::Play("but_up");
}

std::string UIPopupPanel::SoundFor(EPopupButtons result) {
    switch (result) {
        case EPopupButtons::Close:
        case EPopupButtons::Left: return "but_close";
        case EPopupButtons::Right: return "but_switch";
    }
    throw Engine::NotImplementedError(std::to_string(static_cast<int>(result)));
}

void UIPopupPanel::Answer(EPopupButtons button) {
    if (!_tcs) return;
    UISounds::Play(SoundFor(button));
    auto tcs = std::move(_tcs);
    _tcs.reset();
    tcs->TrySetResult(button);
}

Engine::Task<EPopupButtons> UIPopupPanel::GetResultAsync(Engine::CancellationToken token) {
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
