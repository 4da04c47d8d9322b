/*
 * Puts a line's text on the card and waits for a tap: Setup sets the text, and GetResultAsync
 * begins a wait that the continue button or a cancelled token ends.
 */
#include "game/dialog/InkEroPanel.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkEroPanel);

void InkEroPanel::Awake() {
    if (_buttonContinue) _click = _buttonContinue->onClick.Connect([this] { _tcs.Complete(); });
}

void InkEroPanel::Setup(const std::any& data) {
    const std::string* text = std::any_cast<std::string>(&data);
    // A pair is tried as well as a plain string; if neither type matches, the pointer stays null
    // and the next test throws.
    if (auto* pair = std::any_cast<std::pair<std::string, std::string>>(&data)) text = &pair->second;
    if (!text) throw Engine::NotImplementedError("unknown data of type " + ContextTypeName(data));
    if (_text) _text->SetText(*text);
}

Engine::Task<std::any> InkEroPanel::GetResultAsync(Engine::CancellationToken token) {
    auto tap = _tcs.Begin();
    auto registration = token.Register([self = Engine::Ref<InkEroPanel>(this)] {
        if (self) self->_tcs.Cancel();
    });
    co_await tap;
    co_return std::any{};
}

void InkEroPanel::DoClick() {
    // Runs the button's own handlers, so it ends the wait just as a tap does.
    if (_buttonContinue) _buttonContinue->onClick();
}

}  // namespace Kalvo::View::DialogSystem
