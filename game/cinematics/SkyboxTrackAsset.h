#pragma once
// The sky track ("SkyboxTrack"): while a clip plays, its sky material is the scene's sky; when it
// stops, the sky the scene had before the clip's first start comes back.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fx/SkyMaterial.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct SkyboxClipAsset : Engine::ClipData {
    Engine::SkyMaterialRef _skyboxMaterial;
    void Fields(Engine::Visitor& v) override { v("_skyboxMaterial", _skyboxMaterial); }
};

struct SkyboxClipBehaviour {
    std::shared_ptr<const Engine::SkyMaterial> skyboxMaterial;
    std::shared_ptr<const Engine::SkyMaterial> original;
    bool remembered = false;
    std::uint64_t scene = 0;  // the scene settings the original belongs to
};

class SkyboxTrackMixer final : public Engine::TrackMixer {
public:
    explicit SkyboxTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override;
    void OnClipStop(int clip) override;

private:
    std::vector<SkyboxClipBehaviour> _clips;
};

struct SkyboxTrackAsset {
    static constexpr const char* TypeName = "SkyboxTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
