/*
 * Plays the bound object's ParticleSystem when a clip starts and stops it when one stops; without
 * a binding or system, neither does anything.
 */
#include "game/cinematics/ParticleControlTrackAsset.h"

#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

// A track without settings data controls the children too.
ParticleControlTrackMixer::ParticleControlTrackMixer(Engine::TrackContext& ctx)
    : _system(ctx.binding ? ctx.binding->GetComponent<Engine::ParticleSystem>() : nullptr),
      _controlChildren(!ctx.track.As<ParticleControlTrackSettings>() ||
                       ctx.track.As<ParticleControlTrackSettings>()->_controlChildren) {}

void ParticleControlTrackMixer::OnClipStart(int) {
    if (_system) _system->Play(_controlChildren);
}

void ParticleControlTrackMixer::OnClipStop(int) {
    if (_system) _system->Stop(_controlChildren);
}

Engine::TrackType ParticleControlTrackAsset::Type() {
    Engine::TrackType t = EffectTrackType<ParticleControlClipAsset, ParticleControlTrackMixer>();
    // Gives the track its own settings object, which the mixer's constructor reads for
    // _controlChildren.
    t.createTrackData = [] { return std::make_shared<ParticleControlTrackSettings>(); };
    return t;
}

}  // namespace Kalvo::Playables
