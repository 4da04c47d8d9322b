/*
 * Plays a line without a caption in a single bubble. Setup fills the bubble; GetResultAsync shows
 * it, waits through PlayBubbleLineAsync and switches the panel off. The lines share the tap wait
 * in _tcs, so it is told to Forget after each one.
 */
#include "game/dialog/InkNaratorPanel.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/dialog/BubbleLine.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkNaratorPanel);

void InkNaratorPanel::Setup(const std::any& data) {
    const auto* line = std::any_cast<Line>(&data);
    if (!line) ThrowUnsupportedContext(data);
    if (!_panel) throw Engine::InvalidProgramError("InkNaratorPanel: no bubble");
    // Connected once, because the same wait serves each line; connecting on each Setup would
    // complete it several times per tap.
    if (!_inited && _buttonContinue) {
        _inited = true;
        _click = _buttonContinue->onClick.Connect([tap = _tcs] { tap->Complete(); });
    }
    _panel->Hide();
    // The bubble is set up twice: first with an empty caption and the text, then with the line's
    // third element.
    _panel->Setup(std::pair<std::string, std::string>(std::string(), std::get<1>(*line)));
    _panel->Setup(std::get<2>(*line));
}

Engine::Task<std::any> InkNaratorPanel::GetResultAsync(Engine::CancellationToken token) {
    if (!_panel) throw Engine::InvalidProgramError("InkNaratorPanel: no bubble");
    gameObject().SetActive(true);
    _panel->Show();
    Engine::Ref<InkNaratorPanel> self(this);
    auto registration = token.Register([self] {
        if (!self) return;
        self->_tcs->Cancel();
        self->gameObject().SetActive(false);
    });
    co_await PlayBubbleLineAsync(_panel, gameObject(), _tcs, _readBefore, token);
    registration.Dispose();
    if (self) {
        self->_tcs->Forget();
        self->gameObject().SetActive(false);
    }
    co_return std::any{};
}

void InkNaratorPanel::DoClick() {
    if (_buttonContinue) _buttonContinue->onClick();
}

}  // namespace Kalvo::View::DialogSystem
