#pragma once
// The colour-grading track ("LutControlTrack"): the volume's colour lookup shows the playing clip's
// table; where two clips overlap, the later one is drawn over the earlier with its blend weight as
// opacity into a generated table, and the contribution moves from the first clip's to the second's
// by that weight. Off when no clip plays.
#include <memory>

#include "engine/fx/LutTexture.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct LutControlClip : Engine::ClipData {
    Engine::LutTextureRef _lutTexture;
    float _contribution = 1;
    void Fields(Engine::Visitor& v) override { v("_lutTexture", _lutTexture)("_contribution", _contribution); }
};

class LutControlMixer final : public Engine::TrackMixer {
public:
    static constexpr int W = 1024, H = 32;
    static constexpr int NUM_UPD = 3;
    static constexpr const char* kBlitMaterialPath = "pp/lut-blit-mat";

    explicit LutControlMixer(Engine::TrackContext& ctx) : _track(ctx.track) {}
    ~LutControlMixer() override;
    void ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) override;
    void OnGraphDestroy() override;

    // The table made by the last blend of two clips; nullptr before the first.
    const Engine::LutTexture* GeneratedLut() const { return generatedLut.get(); }

private:
    bool FetchDependencies();
    void TurnOff();

    const Engine::TrackAsset& _track;
    std::unique_ptr<Engine::Material> materialBlit;
    Engine::Ref<Engine::PostProcessVolume> colorLookup;
    std::shared_ptr<Engine::LutTexture> generatedLut;
    bool dependenciesFound = false;
};

struct LutControlTrack {
    static constexpr const char* TypeName = "LutControlTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
