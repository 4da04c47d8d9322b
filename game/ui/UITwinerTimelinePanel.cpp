/*
 * Plays panel transitions by stepping a playable director by hand. PlayAsync checks the mode,
 * picks a host for the Transition routine and awaits a completion source shared by the routine and
 * the cancellation callback. Transition moves the director's time forwards to show and backwards
 * to hide, while Show and Hide set a pose without playing.
 */
#include "game/ui/UITwinerTimelinePanel.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Manager.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UITwinerTimelinePanel);

void UITwinerTimelinePanel::Fields(Engine::Visitor& v) {
    v("director", director)("mode", mode)("inspectorFXTime", inspectorFXTime);
    // The timelines are only read, not written. One that is absent from the data leaves its
    // pointer as it was.
    if (v.Reading()) {
        Engine::TimelineAsset in, out;
        if (v.BeginObject("timelineIn")) {
            in.Fields(v);
            v.EndObject();
            timelineIn = std::make_shared<Engine::TimelineAsset>(std::move(in));
        }
        if (v.BeginObject("timelineOut")) {
            out.Fields(v);
            v.EndObject();
            timelineOut = std::make_shared<Engine::TimelineAsset>(std::move(out));
        }
    }
}

void UITwinerTimelinePanel::Awake() {
    // Transition sets the time itself, so the director must not start on its own.
    if (director) director->playOnAwake = false;
}

void UITwinerTimelinePanel::Setup(const std::any& seconds) {
    if (const auto* f = std::any_cast<float>(&seconds)) setupFxTime = *f;
    else if (const auto* d = std::any_cast<double>(&seconds)) setupFxTime = *d;
    else ThrowUnsupportedContext(seconds);
}

void UITwinerTimelinePanel::Show() {
    if (!director) return;
    director->SetTime(1);
    director->Evaluate();
}

void UITwinerTimelinePanel::Hide() {
    if (!director) return;
    director->SetTime(0);
    director->Evaluate();
}

// Mode 1 uses timelineIn in both directions, mode 2 picks by direction. A timeline that is not set
// comes back as null; only an unknown mode throws.
const Engine::TimelineAsset* UITwinerTimelinePanel::PickTimeline(bool forwards) const {
    switch (mode) {
        case 0: return director ? director->timeline() : nullptr;
        case 1: return timelineIn.get();
        case 2: return forwards ? timelineIn.get() : timelineOut.get();
        default: throw Engine::NotImplementedError(std::to_string(mode));
    }
}

Engine::Task<> UITwinerTimelinePanel::ShowAsync(Engine::CancellationToken token) { return PlayAsync(true, token); }
Engine::Task<> UITwinerTimelinePanel::HideAsync(Engine::CancellationToken token) { return PlayAsync(false, token); }

Engine::Routine UITwinerTimelinePanel::Transition(Engine::Ref<UITwinerTimelinePanel> self, bool forwards,
                                                  std::shared_ptr<Pending> done) {
    Engine::PlayableDirector* d = self ? self->director.get() : nullptr;
    if (!d) {
        done->TrySetResult(true);
        co_return;
    }
    d->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
    const double D = d->duration();
    // A positive time from Setup wins over the inspector's, and without either the director plays
    // at its natural length. With D = 2 and T = 0.5 the speed is 4, so a 0.1 s frame advances 0.4
    // and the whole takes 0.5 s.
    const double T = self->setupFxTime > 0 ? self->setupFxTime : self->inspectorFXTime > 0 ? self->inspectorFXTime : D;
    const double speed = T > 0 ? D / T : 0;
    double elapsed = 0;
    for (;;) {
        // The panel or director can disappear during the wait, so both are tested on each pass,
        // and the source is completed then too or the caller would wait forever. A duration of 0
        // ends here at once without evaluating. Otherwise the last pose stays for one update
        // before completion.
        if (elapsed >= D || !self || !self->director) {
            done->TrySetResult(true);
            co_return;
        }
        // Reduced motion: the panel is where its transition ends at once.
        elapsed = Engine::Motion::Reduced() ? D : std::min(D, elapsed + speed * Engine::Time::deltaTime());
        d = self->director.get();
        d->SetTime(forwards ? elapsed : D - elapsed);
        d->Evaluate();
        co_yield Engine::WaitForUpdate{};
    }
}

Engine::Task<> UITwinerTimelinePanel::PlayAsync(bool forwards, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Validates the mode; the picked timeline is not handed to the player (it plays its own).
    PickTimeline(forwards);
    auto done = std::make_shared<Pending>();
    Engine::Component* host = Managers::Manager::RoutineHost();
    // The panel runs its own routine when the shared host is unavailable, provided the panel is
    // active.
    if (!host || !host->isActiveAndEnabled()) host = isActiveAndEnabled() ? this : nullptr;
    if (!host) {
        // No routine can run: pose the end of the transition at once.
        if (forwards) Show();
        else Hide();
        co_return;
    }
    Engine::Ref<Engine::Component> hostRef(host);
    const Engine::RoutineHandle handle = host->StartRoutine(Transition(Engine::Ref<UITwinerTimelinePanel>(this), forwards, done));
    // Registered after the start because the callback needs the handle. It stops the routine
    // before cancelling, so the director is not moved further once the caller learns of it. The
    // registration is a local that spans the await below.
    Engine::CancellationRegistration registration = token.Register([hostRef, handle, done] {
        if (hostRef) hostRef->StopRoutine(handle);
        done->TrySetCanceled();
    });
    co_await done->Task();
}

}  // namespace Kalvo::View
