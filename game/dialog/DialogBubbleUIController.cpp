/*
 * Fills a bubble with text, sets its width and plays its entrance and exit. Setup takes either a
 * text pair or a mode, and the message of the pair decides whether ShowAsync and HideAsync run the
 * panel's animation or just switch the object off. ShowAsync first recolours the graphics for the
 * current contrast setting, working from colours remembered at its first run, so turning the
 * setting off brings the design back.
 */
#include "game/dialog/DialogBubbleUIController.h"

#include <string>
#include <utility>

#include "engine/anim/Motion.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/dialog/ReadingSettings.h"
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
    // A squared length below 1e-10 means nothing was captured yet. Once a real size is stored,
    // later calls leave it alone; a frame still 0 by 0 is tried again next time.
    if (b.x * b.x + b.y * b.y < 1e-10f) baseSizeDelta = _bubbleRXF->sizeDelta;
}

void DialogBubbleUIController::Setup(const std::any& data) {
    // Captured here too, so the size is known before a mode changes the frame even if Setup runs
    // ahead of Awake.
    CaptureBaseSize();
    if (auto* pair = std::any_cast<std::pair<std::string, std::string>>(&data)) {
        if (_caption) _caption->SetText(pair->first);
        if (_message) _message->SetText(pair->second);
        // Only the message counts: a caption with an empty message still leaves the bubble
        // switched off.
        _hasMessageText = !pair->second.empty();
        return;
    }
    if (auto* mode = std::any_cast<EBubbleMode>(&data)) return SetMode(*mode);
    ThrowUnsupportedContext(data);
}

// Both widths come from the base size, so repeated calls do not add up: a base of 400 by 100 gives
// 516 by 100 however often Wide is set, and Normal returns to 400.
void DialogBubbleUIController::SetMode(EBubbleMode mode) {
    if (!_bubbleRXF) return;
    switch (mode) {
        case EBubbleMode::Normal: _bubbleRXF->sizeDelta = baseSizeDelta; return;
        case EBubbleMode::Wide: _bubbleRXF->sizeDelta = {baseSizeDelta.x * WIDE, baseSizeDelta.y}; return;
    }
    throw Engine::ArgumentError("unexpected bubble mode: " + ToString(mode));
}

void DialogBubbleUIController::ApplyContrast(bool high) {
    // Filled once, inactive children included, before a colour is touched. Collecting again after
    // a high-contrast pass would take the replaced colours for the designed ones.
    if (_designed.empty()) {
        for (Engine::Graphic* g : gameObject().GetComponentsInChildren<Engine::Graphic>(true))
            _designed.emplace_back(Engine::Ref<Engine::Graphic>(g), g->color);
    }
    // A bubble drawn light behind dark text stays light, a dark one dark.
    Engine::Color text{0, 0, 0, 1};
    for (const auto& [graphic, designed] : _designed)
        if (graphic && graphic.get() == _message.get()) text = designed;
    // Weighted brightness of the designed text: white gives about 1, so the bubble counts as dark;
    // black, also assumed when no message text is found, gives 0 and makes it light.
    const bool light = 0.2126f * text.r + 0.7152f * text.g + 0.0722f * text.b < 0.5f;
    for (auto& [graphic, designed] : _designed) {
        if (!graphic) continue;
        Engine::Color c = designed;
        if (high) {
            const std::string& name = graphic->gameObject().name();
            const float a = designed.a;
            if (name == "Body" || name == "Tail") c = light ? Engine::Color{1, 1, 1, a} : Engine::Color{0, 0, 0, a};
            else if (name == "NamePlate") c = {0, 0, 0, a};
            else if (graphic.get() == _caption.get()) c = {1, 0.87f, 0.1f, a};
            else if (name == "Chevron") c = light ? Engine::Color{0, 0, 0, a} : Engine::Color{1, 0.87f, 0.1f, a};
            else if (graphic.get() == _message.get()) c = light ? Engine::Color{0, 0, 0, a} : Engine::Color{1, 1, 1, a};
        }
        graphic->color = c;
    }
}

namespace {

// With reduced motion the animator ends the panel's animation where it ends; posed here at once,
// the bubble's first frame is already its last.
Engine::Task<> Animated(Engine::Task<> animation, AnimatorUIPanel& panel) {
    if (Engine::Animator* anim = panel.Animator(); anim && Engine::Motion::Reduced()) anim->Advance(0);
    co_await std::move(animation);
}

}  // namespace

Engine::Task<> DialogBubbleUIController::ShowAsync(Engine::CancellationToken token) {
    // Checked before anything changes, so a cancelled show leaves colours and visibility as they
    // were.
    token.ThrowIfCancellationRequested();
    ApplyContrast(Reading::Now().settings.highContrast);
    if (_hasMessageText && _panel) co_await Animated(_panel->ShowAsync(token), *_panel);
    else Hide();
}

Engine::Task<> DialogBubbleUIController::HideAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (_hasMessageText && _panel) co_await Animated(_panel->HideAsync(token), *_panel);
    else Hide();
}

void DialogBubbleUIController::Show() { gameObject().SetActive(true); }
void DialogBubbleUIController::Hide() { gameObject().SetActive(false); }

}  // namespace Kalvo::View::DialogSystem
