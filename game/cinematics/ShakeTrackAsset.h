#pragma once
// The shake track ("ShakeTrack"), bound to a Shake component: a clip switches the shaker on while
// it plays and shakes it every frame with the clip's settings, the amplitude scaled by the clip's
// blend weight (so ease-ins and cross-fades ramp the shake).
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/cinematics/Shake.h"

namespace Kalvo::Playables {

struct ShakeClipAsset : Engine::ClipData {
    Controller::Shake::Config config;
    void Fields(Engine::Visitor& v) override { v("config", config); }
};

class ShakeTrackMixer final : public Engine::TrackMixer {
public:
    // Blending and extrapolation.
    static constexpr int kClipCaps = 18;

    explicit ShakeTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override;
    void OnClipStop(int clip) override;
    void ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) override;

private:
    const Engine::TrackAsset& _track;
    Engine::Ref<Controller::Shake> _shake;
    std::vector<Controller::Shake::Config> _configs;  // each clip's, with its live weight
    std::vector<char> _active;
};

struct ShakeTrackAsset {
    static constexpr const char* TypeName = "ShakeTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
