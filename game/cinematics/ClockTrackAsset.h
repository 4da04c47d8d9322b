#pragma once
// The clock track ("ClockTrack"): the first frame of a clip sets the environment's clocks to the
// clip's time of day and lets them run at its rate from there; the setting stays after the clip.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/core/TimeData.h"
#include "game/vehicles/ClocksController.h"

namespace Kalvo::Playables {

struct ClockClipAsset : Engine::ClipData {
    Utils::TimeData _time;
    float _coef = 1;
    void Fields(Engine::Visitor& v) override {
        if (v.BeginObject("_time")) {
            v("hour", _time.hour)("minute", _time.minute)("second", _time.second);
            v.EndObject();
        }
        v("_coef", _coef);
    }
};

class ClockTrackMixer final : public Engine::TrackMixer {
public:
    explicit ClockTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _active[static_cast<std::size_t>(clip)] = 1; }
    void OnClipStop(int clip) override { _active[static_cast<std::size_t>(clip)] = _isDone[static_cast<std::size_t>(clip)] = 0; }
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;

private:
    const Engine::TrackAsset& _track;
    Engine::Ref<Controller::ClocksController> _cc;
    std::vector<char> _isDone, _active;
};

struct ClockTrackAsset {
    static constexpr const char* TypeName = "ClockTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
