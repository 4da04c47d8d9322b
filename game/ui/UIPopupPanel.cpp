/*
 * Turns button clicks into a popup's answer. Awake connects the assigned buttons to Answer, which
 * plays the matching sound and passes the choice to _tcs, where GetResultAsync waits for it.
 */
#include "game/ui/UIPopupPanel.h"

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
        // The result is captured by value because wire's parameter is gone by the time of a click.
        // The connection is stored with the panel.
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
    // A click while nobody awaits a result is dropped before its sound plays.
    if (!_tcs.IsWaiting()) return;
    UISounds::Play(SoundFor(button));
    _tcs.Answer(button);
}

Engine::Task<EPopupButtons> UIPopupPanel::GetResultAsync(Engine::CancellationToken token) {
    return _tcs.Await(*this, token);
}

}  // namespace Kalvo::View
