#pragma once
// Beside a timeline player: wraps the player and its loop-track mixer into play, jump and
// wait-for-section-end operations.
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/cinematics/LoopTrackMixer.h"

namespace Kalvo::Controller {

class LoopController : public Engine::Component {
public:
    // The player on this object; its absence is a set-up fault.
    Engine::PlayableDirector* Director();
    // The mixer, rebuilding the player's graph (time 0) when it was never built or was discarded.
    Playables::LoopTrackMixer* Mixer();
    bool IsPlaying();
    std::string PlayingName() const;
    double CurrentTime();
    std::string DirectorName();

    void Play(const std::string& sectionName, bool waitForExitTime);
    Engine::Task<> PlayAsync(const std::string& sectionName, bool waitForExitTime, Engine::CancellationToken token);
    // Completes when the named section ends (its first end, or first wrap of a loop). One wait is
    // pending at a time: a new one takes over and the one it replaces ends as canceled, as does a
    // wait still pending when the controller is destroyed.
    Engine::Task<> WaitTillEndsAsync(const std::string& sectionName, Engine::CancellationToken token);
    // A full stop: the player's graph (and the mixer) is discarded.
    void Pause();
    // 0.2 s before the end of the active section; nothing without one.
    void JumpToEnd();
    void SetTime(double time);
    void RegisterMixer(Playables::LoopTrackMixer& mixer);

private:
    using Section = Playables::LoopTrackMixer::Section;
    void OnSectionEnd(const Section& s);
    void OnMixerDestroyed(Playables::LoopTrackMixer& mixer);

    Engine::Ref<Engine::PlayableDirector> _pd_;
    Playables::LoopTrackMixer* _mixer = nullptr;
    std::shared_ptr<Engine::TaskCompletionSource<bool>> _taskSectionEnd;
    std::string _awaitedSectionEndName;
    Engine::Connection _onStart, _onEnd, _onDestroyed;
};

}  // namespace Kalvo::Controller
