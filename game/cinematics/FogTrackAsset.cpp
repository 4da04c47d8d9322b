/*
 * Writes the blended clip density into the current render settings each frame and restores the
 * density read at construction when the graph is destroyed.
 */
#include "game/cinematics/FogTrackAsset.h"

#include "engine/fx/RenderSettings.h"
#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

// The Resets() value is stored with the density so that OnGraphDestroy can tell whether the
// settings were reset since.
FogTrackMixer::FogTrackMixer(Engine::TrackContext& ctx)
    : _track(ctx.track),
      _originalDensity(Engine::RenderSettings::Current().fogDensity),
      _scene(Engine::RenderSettings::Resets()) {}

void FogTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    float density = 0;
    // Weights are not normalised: densities 0.02 and 0.04 at weights 0.25 and 0.75 give 0.035.
    for (std::size_t i = 0; i < weights.size(); ++i)
        density += weights[i] * SettingsOf<FogClipAsset>(_track.clips[i]).Density();
    Engine::RenderSettings::Current().fogDensity = density;
}

void FogTrackMixer::OnGraphDestroy() {
    // An environment unloaded first has already cleared its settings.
    if (Engine::RenderSettings::Resets() == _scene) Engine::RenderSettings::Current().fogDensity = _originalDensity;
}

Engine::TrackType FogTrackAsset::Type() { return EffectTrackType<FogClipAsset, FogTrackMixer>(); }

}  // namespace Kalvo::Playables
