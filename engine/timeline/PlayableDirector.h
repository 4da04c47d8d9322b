#pragma once
// The timeline player: builds an evaluation graph (one mixer per track) from its timeline asset,
// plays it on game time or under manual time control, and raises "played" when it starts.
// Scene data gives the timeline inline ("timeline") or as a resource path ("timelinePath").
// Disabling the player stops it and discards its graph but keeps its time.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

enum class PlayState { Stopped, Playing, Paused };
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

class PlayableDirector final : public Component {
public:
    bool playOnAwake = true;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    double initialTime = 0;
    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;

    ~PlayableDirector() override;

    // Replaces the timeline; a running graph is discarded first.
    void SetTimeline(std::shared_ptr<const TimelineAsset> timeline);
    const TimelineAsset* timeline() const { return _timeline.get(); }
    double duration() const { return _timeline ? _timeline->Duration() : 0; }

    void Play();
    void Pause();
    void Resume();
    // Discards the evaluation graph; the time goes back to 0.
    void Stop();
    // Builds the graph when missing and evaluates the current time.
    void Evaluate();
    // Deferred-safe rebuild: evaluate with a fresh graph at time 0 (no state change).
    void RebuildGraph();

    double time() const { return _time; }
    void SetTime(double t);
    PlayState state() const { return _state; }
    bool hasGraph() const { return _built; }

    // Overrides the object a track drives (by track index).
    void SetGenericBinding(int track, GameObject* object);
    // The built mixer of a track, for tests and track types that talk to each other.
    TrackMixer* mixer(int track) const;

    void Fields(Visitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Track {
        std::unique_ptr<TrackMixer> mixer;
        std::vector<float> weights;
        std::vector<std::uint8_t> active;
    };
    void Build();
    void DestroyGraph();
    void EvaluateFrame(double delta);

    std::shared_ptr<const TimelineAsset> _timeline;
    std::vector<Track> _tracks;
    std::vector<std::pair<int, Ref<GameObject>>> _bindings;
    double _time = 0;
    PlayState _state = PlayState::Stopped;
    bool _built = false;
    bool _seek = true;
    int _evaluating = 0;
    bool _destroyPending = false;
    std::string _timelinePath;
};

}  // namespace Engine
