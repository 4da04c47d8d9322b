#pragma once
// The traffic-light track ("TrafficLightsTrack"), bound to a car: the first frame of a clip sets
// the intersection closest ahead of the car to the clip's lamps; the lights keep them after the
// clip, and a clip entered again (a loop jumping back, a seek) sets them again.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct TrafficLightsClipAsset : Engine::ClipData {
    bool _red = false, _yellow = false, _green = false;
    bool Red() const { return _red; }
    bool Yellow() const { return _yellow; }
    bool Green() const { return _green; }
    void Fields(Engine::Visitor& v) override { v("_red", _red)("_yellow", _yellow)("_green", _green); }
};

class TrafficLightsTrackMixer final : public Engine::TrackMixer {
public:
    explicit TrafficLightsTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _active[static_cast<std::size_t>(clip)] = 1; }
    void OnClipStop(int clip) override { _active[static_cast<std::size_t>(clip)] = _isDone[static_cast<std::size_t>(clip)] = 0; }
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;

private:
    const Engine::TrackAsset& _track;
    Engine::Ref<Engine::GameObject> _car;
    std::vector<char> _isDone, _active;
};

struct TrafficLightsTrackAsset {
    static constexpr const char* TypeName = "TrafficLightsTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
