/*
 * Turns four button clicks into coroutines that run the demo's popup, panels and overlay. Awake
 * connects the buttons; each click then starts its own coroutine, which gives up at once if its
 * target is missing or still busy, and writes to the status line after its last await. The
 * coroutines overlap freely with one another, since each guards only against itself.
 */
#include "game/ui/UiDemoController.h"

#include <string>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

void UiDemoController::Fields(Engine::Visitor& v) {
    v("_openPopup", _openPopup)("_toggleAnimated", _toggleAnimated)("_toggleTweened", _toggleTweened)(
        "_fadeOverlay", _fadeOverlay)("_status", _status)("_popup", _popup)("_animated", _animated)(
        "_tweened", _tweened)("_overlay", _overlay);
}

void UiDemoController::Awake() {
    auto on = [this](Engine::Ref<Engine::Button>& b, auto start) {
        // The click handler cannot await, so the coroutine is started detached; the connection is
        // stored to keep the handler subscribed. An unassigned button is skipped.
        if (b) _connections.push_back(b->onClick.Connect([this, start] { Engine::FireAndForget((this->*start)(), "UiDemo"); }));
    };
    on(_openPopup, &UiDemoController::AskAsync);
    on(_toggleAnimated, &UiDemoController::ToggleAnimatedAsync);
    on(_toggleTweened, &UiDemoController::ToggleTweenedAsync);
    on(_fadeOverlay, &UiDemoController::FadeAsync);
}

void UiDemoController::Status(const std::string& text) {
    if (_status) _status->SetText(text);
}

Engine::Task<> UiDemoController::AskAsync() {
    if (!_popup || _popup->IsWaiting()) co_return;
    _popup->Setup(std::string("Keep the <color=red>red</color> car?"));
    const EPopupButtons answer = co_await _popup->GetResultAsync({});
    // Indexed by the enum's value, so the order must match EPopupButtons and a new button needs a
    // name here.
    static const char* const kNames[] = {"Close", "Left (No)", "Right (Yes)"};
    Status(std::string("Popup answered: ") + kNames[static_cast<int>(answer)]);
}

Engine::Task<> UiDemoController::ToggleAnimatedAsync() {
    if (!_animated || _animated->IsAnimating()) co_return;
    // Read before the transition, because the active state may have changed by the time the status
    // is written.
    const bool show = !_animated->gameObject().activeSelf();
    if (show) co_await _animated->ShowAsync({});
    else co_await _animated->HideAsync({});
    Status(show ? "Animated panel shown." : "Animated panel hidden.");
}

Engine::Task<> UiDemoController::ToggleTweenedAsync() {
    if (!_tweened || _tweened->IsTransitioning()) co_return;
    // Flipped before the await; it starts false, so the first click shows the panel.
    _tweenedShown = !_tweenedShown;
    const bool show = _tweenedShown;
    if (show) co_await _tweened->ShowAsync({});
    else co_await _tweened->HideAsync({});
    Status(show ? "Tweened panel shown." : "Tweened panel hidden.");
}

Engine::Task<> UiDemoController::FadeAsync() {
    // The fade has several awaits, so a flag covers the whole sequence and further clicks are
    // dropped until it ends.
    if (!_overlay || _busy) co_return;
    _busy = true;
    // Handles, not pointers: the overlay's parts may go while the fade runs.
    Engine::Ref<UIOverlayBlackScreen> black(_overlay->UIBlackScreen());
    Engine::Ref<UIOverlaySceneLoad> load(_overlay->UILoadScene());
    if (black) co_await black->ShowAsync({});
    if (load) {
        load->Show();
        load->Setup(std::string("Loading the next scene"));
        if (black) co_await black->HideAsync({});
        // Progress goes 0.25, 0.5, 0.75, 1, and the handle is tested again after each delay.
        for (int step = 1; load && step <= 4; ++step) {
            load->SetProgress(step / 4.f);
            co_await Engine::Delay(400);
        }
        if (black) co_await black->ShowAsync({});
        if (load) load->Hide();
    }
    // The black screen is up on both paths: raised again after loading, or still up from the first
    // fade when there is no loading screen.
    if (black) co_await black->HideAsync({});
    _busy = false;
    Status("Overlay faded out and back.");
}

}  // namespace Kalvo::View
