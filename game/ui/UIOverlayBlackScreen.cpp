/*
 * Fades an image by stepping its alpha from elapsed time. FadeAsync sets the starting alpha,
 * starts Fade on a host and awaits a completion source that the routine and the cancellation
 * callback share. _tcs holds the source of the latest fade.
 */
#include "game/ui/UIOverlayBlackScreen.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Manager.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIOverlayBlackScreen);

void UIOverlayBlackScreen::SetAlpha(float alpha) {
    if (alpha <= 0.01f) alpha = 0;
    if (alpha >= 0.99f) alpha = 1;
    if (Engine::Image* bg = _bg.get()) {
        bg->color.a = alpha;
        bg->SetEnabled(alpha != 0);
    }
}

float UIOverlayBlackScreen::Alpha() const { return _bg ? _bg->color.a : 0.f; }

void UIOverlayBlackScreen::Setup(const std::any& alpha) {
    // The pointer form of any_cast matches the exact type and gives null otherwise, so float and
    // double are tried in turn; an int would reach the throw.
    if (const auto* f = std::any_cast<float>(&alpha)) return SetAlpha(*f);
    if (const auto* d = std::any_cast<double>(&alpha)) return SetAlpha(static_cast<float>(*d));
    ThrowUnsupportedContext(alpha);
}

void UIOverlayBlackScreen::Show() {
    if (_bg) _bg->SetEnabled(true);
}

void UIOverlayBlackScreen::Hide() {
    if (_bg) _bg->SetEnabled(false);
}

Engine::Task<> UIOverlayBlackScreen::ShowAsync(Engine::CancellationToken token) { return FadeAsync(true, token); }
Engine::Task<> UIOverlayBlackScreen::HideAsync(Engine::CancellationToken token) { return FadeAsync(false, token); }

Engine::Routine UIOverlayBlackScreen::Fade(Engine::Ref<UIOverlayBlackScreen> self, bool toBlack,
                                           std::shared_ptr<Pending> fade) {
    const float start = Engine::Time::time();
    for (float f = 0;;) {
        // Tested before the step, so the final alpha stays for one update before the task
        // completes. With FadeTime 0.5, f is 0.4 after 0.2 s: alpha 0.4 towards black, 0.6 away
        // from it.
        if (f >= 1) {
            fade->TrySetResult(true);
            // Cleared only while it still holds this fade, so an older fade ending late does not
            // drop a newer one's entry.
            if (self && self->_tcs == fade) self->_tcs.reset();
            co_return;
        }
        f = std::min((Engine::Time::time() - start) / FadeTime, 1.f);
        if (self) self->SetAlpha(toBlack ? f : 1 - f);
        co_yield Engine::WaitForUpdate{};
    }
}

Engine::Task<> UIOverlayBlackScreen::FadeAsync(bool toBlack, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto fade = std::make_shared<Pending>();
    _tcs = fade;
    if (toBlack) {
        SetAlpha(0);
        Show();
    } else {
        SetAlpha(1);
    }
    Engine::Ref<UIOverlayBlackScreen> self(this);
    {
        Engine::CancellationRegistration registration = token.Register([fade, this] {
            fade->TrySetCanceled();
            if (_tcs == fade) _tcs.reset();
        });
        Engine::Component* host = Managers::Manager::RoutineHost();
        // The overlay itself stands in when the shared host is missing or inactive; if it is
        // inactive too, host becomes null and no routine is started.
        if (!host || !host->isActiveAndEnabled()) host = isActiveAndEnabled() ? this : nullptr;
        if (host) {
            host->StartRoutine(Fade(self, toBlack, fade));
        } else {
            // Nothing can run the fade: end in its final state at once.
            SetAlpha(toBlack ? 1.f : 0.f);
            fade->TrySetResult(true);
        }
        co_await fade->Task();
    }
    if (!toBlack) Hide();
}

}  // namespace Kalvo::View
