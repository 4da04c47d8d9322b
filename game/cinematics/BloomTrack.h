#pragma once
// The bloom track ("BloomTrack"): the volume's bloom takes the track's threshold when the graph
// starts, and every frame the weighted sum of its clips' intensities; bloom is on exactly while
// that sum is above 0.
#include "engine/fx/PostProcessVolume.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct BloomTrackSettings : Engine::ClipData {
    float trackThreshold = 0.9f;
    void Fields(Engine::Visitor& v) override { v("trackThreshold", trackThreshold); }
};

struct BloomClip : Engine::ClipData {
    struct Setup {
        float intensity = 1;
        void Fields(Engine::Visitor& v) { v("intensity", intensity); }
    } setup;
    void Fields(Engine::Visitor& v) override { v("setup", setup); }
};

class BloomMixer final : public Engine::TrackMixer {
public:
    explicit BloomMixer(Engine::TrackContext& ctx);
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;

private:
    const Engine::TrackAsset& _track;
    Engine::Ref<Engine::PostProcessVolume> _volume;
};

struct BloomTrack {
    static constexpr const char* TypeName = "BloomTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
