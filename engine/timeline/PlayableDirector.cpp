/*
 * Moves a timeline's time forward and drives one mixer per track from it. Update advances the
 * time, applies the wrap mode and calls EvaluateFrame, which lets the mixers prepare before clips
 * start, stop and get processed. Build makes the mixers on demand; DestroyGraph tears them down,
 * but waits for the end of the evaluation when a mixer triggers it from inside a frame. The _seek
 * flag, set by SetTime, Stop and OnDisable, is passed to the mixers in one evaluation and then
 * cleared.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/AudioTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TrackTypes.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(PlayableDirector);

namespace {
// The built-in track types are known as soon as a player can be created.
const bool kBuiltinTracks = [] {
    TrackTypes::Register("Animation", AnimationTrack::Type());
    TrackTypes::Register("Audio", AudioTrack::Type());
    TrackTypes::Register("Signal", SignalTrack::Type());
    return true;
}();
}  // namespace

PlayableDirector::~PlayableDirector() { DestroyGraph(); }

void PlayableDirector::Fields(Visitor& v) {
    v("playOnAwake", playOnAwake)("timeUpdateMode", timeUpdateMode)("extrapolationMode", extrapolationMode)(
        "initialTime", initialTime)("timelinePath", _timelinePath);
    // An inline timeline wins over a path. With neither, the player keeps the timeline it had.
    if (v.Reading()) {
        auto t = std::make_shared<TimelineAsset>();
        if (v.BeginObject("timeline")) {
            t->Fields(v);
            v.EndObject();
            SetTimeline(t);
        } else if (!_timelinePath.empty()) {
            auto shared = Resources::Load<TimelineAsset>(_timelinePath);
            if (!shared) throw IOError("timeline not found: " + _timelinePath);
            SetTimeline(shared);
        }
        _time = initialTime;
    } else if (_timeline && _timelinePath.empty()) {
        // A timeline that came from a path is written as that path alone. The copy is there
        // because visiting needs a mutable asset and fills in clip data that is missing.
        TimelineAsset copy = *_timeline;
        v("timeline", copy);
    }
}

void PlayableDirector::SetTimeline(std::shared_ptr<const TimelineAsset> timeline) {
    // The order matters: a mixer such as SignalMixer holds a reference into the old asset, which
    // the assignment may free.
    DestroyGraph();
    _timeline = std::move(timeline);
}

void PlayableDirector::Start() {
    if (playOnAwake && _timeline) Play();
}

void PlayableDirector::Build() {
    if (_built || !_timeline) return;
    _built = true;
    _tracks.clear();
    _tracks.reserve(_timeline->tracks.size());
    for (std::size_t i = 0; i < _timeline->tracks.size(); ++i) {
        const TrackAsset& asset = _timeline->tracks[i];
        // Muted and unknown tracks get an entry too, with a null mixer, so that an index means the
        // same track here, in the asset and in _bindings.
        Track& track = _tracks.emplace_back();
        track.weights.assign(asset.clips.size(), 0.f);
        track.active.assign(asset.clips.size(), 0);
        if (asset.muted) continue;
        const TrackType* type = TrackTypes::Find(asset.type);
        if (!type || !type->createMixer) {
            Log::Write(LogLevel::Warning, "PlayableDirector: unknown track type '" + asset.type + "'", &gameObject());
            continue;
        }
        GameObject* binding = nullptr;
        bool overridden = false;
        // An override holding a null object still counts: the track is then bound to nothing and
        // does not fall back to the asset's path. Bindings are read only here, so a change shows
        // in the next graph built.
        for (auto& [index, ref] : _bindings) {
            if (index == static_cast<int>(i)) {
                binding = ref.get();
                overridden = true;
            }
        }
        if (!overridden) {
            Transform* t = asset.binding.empty() ? &transform() : transform().Find(asset.binding);
            binding = t ? &t->gameObject() : nullptr;
        }
        // The context ends with this iteration. A mixer has to take out what it needs and not keep
        // a reference to the context itself.
        TrackContext ctx{*this, asset, binding, static_cast<int>(i)};
        track.mixer = type->createMixer(ctx);
    }
}

void PlayableDirector::DestroyGraph() {
    if (!_built) return;
    // A mixer's hook is on the call stack, so freeing the mixers now would pull them from under
    // it. EvaluateFrame finishes the job.
    if (_evaluating > 0) {
        _destroyPending = true;
        return;
    }
    _built = false;
    // The graph is emptied before the hooks run, so a hook that calls back into the player finds
    // none and cannot tear it down twice. Clips still active get their OnClipStop before the
    // mixer's OnGraphDestroy.
    auto tracks = std::move(_tracks);
    _tracks.clear();
    for (auto& t : tracks) {
        if (!t.mixer) continue;
        for (std::size_t c = 0; c < t.active.size(); ++c)
            if (t.active[c]) t.mixer->OnClipStop(static_cast<int>(c));
        t.mixer->OnGraphDestroy();
    }
}

void PlayableDirector::Play() {
    if (!_timeline) return;
    Build();
    const bool wasPlaying = _state == PlayState::Playing;
    _state = PlayState::Playing;
    // Raised only on the change to Playing, after the state is set. Resuming from a pause does not
    // pass here and raises nothing.
    if (!wasPlaying) played(*this);
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    paused(*this);
}

void PlayableDirector::Resume() {
    if (_state == PlayState::Paused) {
        _state = PlayState::Playing;
    } else if (_state == PlayState::Stopped) {
        Play();
    }
}

void PlayableDirector::Stop() {
    // Evaluate can build a graph on a stopped player, so a graph alone also counts as running.
    // Stopping an idle player resets the time without raising the event.
    const bool wasRunning = _state != PlayState::Stopped || _built;
    _state = PlayState::Stopped;
    DestroyGraph();
    _time = 0;
    _seek = true;
    if (wasRunning) stopped(*this);
}

void PlayableDirector::SetTime(double t) {
    _time = t;
    _seek = true;
}

void PlayableDirector::Evaluate() {
    if (!_timeline) return;
    Build();
    EvaluateFrame(0);
}

void PlayableDirector::RebuildGraph() {
    DestroyGraph();
    Build();
}

void PlayableDirector::SetGenericBinding(int track, GameObject* object) {
    // Keeps at most one override per track.
    std::erase_if(_bindings, [&](auto& b) { return b.first == track; });
    _bindings.emplace_back(track, Ref<GameObject>(object));
}

TrackMixer* PlayableDirector::mixer(int track) const {
    if (!_built || track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
    return _tracks[track].mixer.get();
}

void PlayableDirector::EvaluateFrame(double delta) {
    if (!_built) return;
    // The frame's time is fixed here, so a mixer that calls SetTime in a hook affects the next
    // evaluation. The flag is cleared before the hooks for the same reason: a seek they ask for is
    // not lost.
    FrameInfo info{_time, delta, _seek};
    _seek = false;
    ++_evaluating;
    for (auto& t : _tracks)
        if (t.mixer) t.mixer->PrepareFrame(info);
    for (std::size_t i = 0; i < _tracks.size() && !_destroyPending; ++i) {
        Track& t = _tracks[i];
        if (!t.mixer) continue;
        const auto& clips = _timeline->tracks[i].clips;
        for (std::size_t c = 0; c < clips.size(); ++c) {
            t.weights[c] = clips[c].Weight(info.time);
            const bool inside = clips[c].Contains(info.time);
            // Hooks fire only on a change. A clip with start 2 and duration 3 starts at the first
            // frame in [2, 5) and stops at the first one outside; a frame step from 1.9 to 5 skips
            // it with neither hook. The flag is set first, so a teardown knows which clips to
            // stop.
            if (inside && !t.active[c]) {
                t.active[c] = 1;
                t.mixer->OnClipStart(static_cast<int>(c));
            } else if (!inside && t.active[c]) {
                t.active[c] = 0;
                t.mixer->OnClipStop(static_cast<int>(c));
            }
        }
        t.mixer->ProcessFrame(info, t.weights);
    }
    --_evaluating;
    // Evaluations can nest through the hooks; only the outermost one may tear the graph down.
    if (_destroyPending && _evaluating == 0) {
        _destroyPending = false;
        DestroyGraph();
    }
}

void PlayableDirector::Update() {
    if (_state != PlayState::Playing || timeUpdateMode == DirectorUpdateMode::Manual || !_timeline) return;
    const double dt = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime()
                                                                              : Time::deltaTime();
    // The graph may be gone while the state is still Playing, for instance after SetTimeline.
    Build();
    const double d = duration();
    // A time moved since the last frame counts from where it was put, as a seek.
    _time += dt;
    if (_time >= d) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Hold:
                _time = d;
                break;
            case DirectorWrapMode::Loop:
                // With a duration of 10, a time of 10.25 becomes 0.25. The wrap is not flagged as
                // a seek; SignalMixer recognises it by the time going backwards.
                _time = d > 0 ? std::fmod(_time, d) : 0;
                break;
            case DirectorWrapMode::None:
                _time = d;
                // The end is evaluated before Stop puts the time back to 0, so a signal marker
                // placed exactly at the end is still sent.
                EvaluateFrame(dt);
                Stop();
                return;
        }
    }
    EvaluateFrame(dt);
}

void PlayableDirector::OnDisable() {
    // A player that never ran, or was already stopped, raises no second event.
    if (_state == PlayState::Stopped && !_built) return;
    _state = PlayState::Stopped;
    DestroyGraph();
    // The next evaluation starts from the kept time as from a jump.
    _seek = true;
    stopped(*this);
}

void PlayableDirector::OnDestroy() { DestroyGraph(); }

}  // namespace Engine
