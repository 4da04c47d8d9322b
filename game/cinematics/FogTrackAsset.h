#pragma once
// The fog track ("FogTrack"): sets the scene's fog density to the weighted sum of its clips'
// densities every frame (0 between clips) and gives the scene its own density back when the
// timeline's graph goes.
#include <cstdint>
#include <vector>

#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct FogClipAsset : Engine::ClipData {
    float _density = 0;
    float Density() const { return _density; }
    void Fields(Engine::Visitor& v) override { v("_density", _density); }
};

class FogTrackMixer final : public Engine::TrackMixer {
public:
    explicit FogTrackMixer(Engine::TrackContext& ctx);
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;
    void OnGraphDestroy() override;

private:
    const Engine::TrackAsset& _track;
    float _originalDensity;
    std::uint64_t _scene;  // the scene settings the density belongs to
};

struct FogTrackAsset {
    static constexpr const char* TypeName = "FogTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
