/*
 * Turns section names into moves of the PlayableDirector on the same object and lets callers await
 * a section's end. Mixer() rebuilds the graph on demand, and the LoopTrackMixer built with it
 * hands itself over through RegisterMixer. The raw _mixer pointer is held until that mixer raises
 * OnDestroyed. Section ends arrive in OnSectionEnd, which completes the task kept in
 * _taskSectionEnd.
 */
#include "game/cinematics/LoopController.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(LoopController);

Engine::PlayableDirector* LoopController::Director() {
    if (!_pd_) _pd_ = gameObject().GetComponent<Engine::PlayableDirector>();
    if (!_pd_) {
        const std::string text = "LoopController on '" + gameObject().name() + "' has no PlayableDirector";
        Engine::Log::Write(Engine::LogLevel::Assert, text, &gameObject());
        throw Engine::InvalidProgramError(text);
    }
    return _pd_.get();
}

Playables::LoopTrackMixer* LoopController::Mixer() {
    if (!_mixer) {
        CLog::Info("rebuilding the timeline graph of '" + gameObject().name() + "'");
        Engine::PlayableDirector* d = Director();
        d->Stop();
        d->SetTime(0);
        // Evaluating builds the graph, and the constructor of its LoopTrackMixer calls
        // RegisterMixer, which sets _mixer. If it is still null afterwards, the timeline has no
        // loop track.
        d->Evaluate();
        if (!_mixer) throw Engine::InvalidOperationError("the timeline of '" + gameObject().name() + "' has no loop track");
    }
    return _mixer;
}

bool LoopController::IsPlaying() { return Director()->state() == Engine::PlayState::Playing; }
std::string LoopController::PlayingName() const { return _mixer ? _mixer->PlayingSectionName() : std::string(); }
double LoopController::CurrentTime() { return Director()->time(); }
std::string LoopController::DirectorName() { return Director()->gameObject().name(); }

void LoopController::Play(const std::string& sectionName, bool waitForExitTime) {
    if (waitForExitTime) Mixer()->ScheduleSection(sectionName);
    else Mixer()->JumpToSection(sectionName);
}

// Not a coroutine itself: Play runs during the call, so its exception for an empty or unknown name
// reaches the caller directly, before an earlier wait is replaced.
Engine::Task<> LoopController::PlayAsync(const std::string& sectionName, bool waitForExitTime,
                                         Engine::CancellationToken token) {
    Play(sectionName, waitForExitTime);
    return WaitTillEndsAsync(sectionName, token);
}

Engine::Task<> LoopController::WaitTillEndsAsync(const std::string& sectionName, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // One wait per controller: the one a new wait replaces could never complete, so it ends now.
    if (auto replaced = std::move(_taskSectionEnd)) replaced->TrySetCanceled();
    auto tcs = std::make_shared<Engine::TaskCompletionSource<bool>>();
    _awaitedSectionEndName = sectionName;
    _taskSectionEnd = tcs;
    // Clears the wait on every way out: completion, cancellation, failure.
    struct Cleanup {
        Engine::Ref<LoopController> self;
        std::shared_ptr<Engine::TaskCompletionSource<bool>> tcs;
        ~Cleanup() {
            // A newer wait may already have taken over, and its task and name must stay. The self
            // test covers a controller destroyed before this coroutine unwinds.
            if (self && self->_taskSectionEnd == tcs) {
                self->_taskSectionEnd.reset();
                self->_awaitedSectionEndName.clear();
            }
        }
    } cleanup{Engine::Ref<LoopController>(this), tcs};
    // Held across the co_await so that cancelling the token ends the wait. The callback shares
    // ownership of tcs and does not touch the controller.
    Engine::CancellationRegistration registration = token.Register([tcs] { tcs->TrySetCanceled(); });
    co_await tcs->Task();
}

void LoopController::Pause() { Director()->Stop(); }

void LoopController::JumpToEnd() {
    // Without a graph there is no active section, and rebuilding one would stop the player.
    if (!_mixer) return;
    const double end = _mixer->PlayingSectionEndTime();
    if (std::isnan(end)) return;
    // Lands just inside the border, for example at 9.8 for a section ending at 10, so playback
    // still crosses the end and the mixer handles it.
    Director()->SetTime(end - 0.2);
}

void LoopController::SetTime(double time) {
    Engine::PlayableDirector* d = Director();
    d->SetTime(time);
    d->Play();
}

// Called from the mixer's constructor, before its sections are registered, so only the address and
// the event connections may be taken here.
void LoopController::RegisterMixer(Playables::LoopTrackMixer& mixer) {
    _mixer = &mixer;
    _onStart = mixer.OnSectionStart.Connect([](const Section&) {});
    _onEnd = mixer.OnSectionEnd.Connect([this](const Section& s) { OnSectionEnd(s); });
    _onDestroyed = mixer.OnDestroyed.Connect([this](Playables::LoopTrackMixer& m) { OnMixerDestroyed(m); });
}

void LoopController::OnSectionEnd(const Section& s) {
    // The Try form matters because the token may have cancelled the task already.
    if (_taskSectionEnd && s.name == _awaitedSectionEndName) _taskSectionEnd->TrySetResult(true);
}

void LoopController::OnMixerDestroyed(Playables::LoopTrackMixer& mixer) {
    // A mixer that has been succeeded by another must not drop its successor's pointer and
    // connections.
    if (_mixer != &mixer) return;
    _onStart = {};
    _onEnd = {};
    _onDestroyed = {};
    _mixer = nullptr;
}

}  // namespace Kalvo::Controller
