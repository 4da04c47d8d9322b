#pragma once
// The per-track behaviour of a built timeline graph: the hooks a track type implements.
#include <span>

namespace Engine {

class GameObject;
class PlayableDirector;
struct TrackAsset;

struct FrameInfo {
    double time = 0;       // timeline time of this evaluation
    double deltaTime = 0;  // time advanced by playing since the last evaluation
    bool seek = false;     // the time was moved (set, jumped) rather than played to
};

// What a track's mixer is built with.
struct TrackContext {
    PlayableDirector& director;
    const TrackAsset& track;
    GameObject* binding;  // the bound object, or nullptr
    int index;            // the track's index in the timeline
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    // Before any track processes the frame; may move the player's time or pause it.
    virtual void PrepareFrame(const FrameInfo&) {}
    // With one weight per clip (0 outside a clip, eased at its ends).
    virtual void ProcessFrame(const FrameInfo&, std::span<const float> /*weights*/) {}
    virtual void OnClipStart(int /*clip*/) {}
    virtual void OnClipStop(int /*clip*/) {}
    // The graph is torn down (stop, new timeline, destruction of the player).
    virtual void OnGraphDestroy() {}
};

}  // namespace Engine
