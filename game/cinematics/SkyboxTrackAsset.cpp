/*
 * Puts a clip's sky into the current render settings at its start and the remembered one back at
 * its stop. The memory is taken at a clip's first start only and is tied to the Resets() value of
 * that moment.
 */
#include "game/cinematics/SkyboxTrackAsset.h"

#include "engine/fx/RenderSettings.h"
#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

SkyboxTrackMixer::SkyboxTrackMixer(Engine::TrackContext& ctx) {
    for (const auto& clip : ctx.track.clips)
        _clips.push_back({SettingsOf<SkyboxClipAsset>(clip)._skyboxMaterial.material, nullptr, false});
}

void SkyboxTrackMixer::OnClipStart(int clip) {
    SkyboxClipBehaviour& b = _clips[static_cast<std::size_t>(clip)];
    auto& sky = Engine::RenderSettings::Current().skybox;
    if (!b.remembered) {
        b.original = sky;
        b.remembered = true;
        b.scene = Engine::RenderSettings::Resets();
    }
    // A clip without a material leaves the current sky in place.
    if (b.skyboxMaterial) sky = b.skyboxMaterial;
}

void SkyboxTrackMixer::OnClipStop(int clip) {
    SkyboxClipBehaviour& b = _clips[static_cast<std::size_t>(clip)];
    // A changed Resets() value means the remembered sky belongs to earlier settings, so it is not
    // put back over the new ones.
    if (b.remembered && b.scene == Engine::RenderSettings::Resets()) Engine::RenderSettings::Current().skybox = b.original;
}

Engine::TrackType SkyboxTrackAsset::Type() { return EffectTrackType<SkyboxClipAsset, SkyboxTrackMixer>(); }

}  // namespace Kalvo::Playables
