#include "game/dialog/DialogBubbleUIController.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(DialogBubbleUIController);

std::string ToString(EBubbleMode mode) {
    switch (mode) {
        case EBubbleMode::Normal: return "Normal";
        case EBubbleMode::Wide: return "Wide";
    }
    return std::to_string(static_cast<int>(mode));
}

void DialogBubbleUIController::CaptureBaseSize() {
    if (!_bubbleRXF) return;
    const Engine::Vector2 b = baseSizeDelta;
    if (b.x * b.x + b.y * b.y < 1e-10f) baseSizeDelta = _bubbleRXF->sizeDelta;
}

void DialogBubbleUIController::Setup(const std::any& data) {
    CaptureBaseSize();
    if (auto* pair = std::any_cast<std::pair<std::string, std::string>>(&data)) {
        if (_caption) _caption->SetText(pair->first);
        if (_message) _message->SetText(pair->second);
        _hasMessageText = !pair->second.empty();
        return;
    }
    if (auto* mode = std::any_cast<EBubbleMode>(&data)) return SetMode(*mode);
    ThrowUnsupportedContext(data);
}

void DialogBubbleUIController::SetMode(EBubbleMode mode) {
    if (!_bubbleRXF) return;
    switch (mode) {
        case EBubbleMode::Normal: _bubbleRXF->sizeDelta = baseSizeDelta; return;
        case EBubbleMode::Wide: _bubbleRXF->sizeDelta = {baseSizeDelta.x * WIDE, baseSizeDelta.y}; return;
    }
    throw Engine::ArgumentError("unexpected bubble mode: " + ToString(mode));
}

Engine::Task<> DialogBubbleUIController::ShowAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (_hasMessageText && _panel) co_await _panel->ShowAsync(token);
    else Hide();
}

Engine::Task<> DialogBubbleUIController::HideAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (_hasMessageText && _panel) co_await _panel->HideAsync(token);
    else Hide();
}

void DialogBubbleUIController::Show() { gameObject().SetActive(true); }
void DialogBubbleUIController::Hide() { gameObject().SetActive(false); }

}  // namespace Kalvo::View::DialogSystem
