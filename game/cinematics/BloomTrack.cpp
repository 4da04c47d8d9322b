/*
 * Drives the volume's bloom from the timeline: the threshold is written once when the mixer is
 * built, the intensity on every frame. Without a volume both steps do nothing.
 */
#include "game/cinematics/BloomTrack.h"

#include "game/cinematics/EffectTrack.h"
#include "game/cinematics/PostProcessProvider.h"

namespace Kalvo::Playables {

BloomMixer::BloomMixer(Engine::TrackContext& ctx) : _track(ctx.track), _volume(Controller::PostProcessProvider::FindVolume()) {
    const auto* settings = _track.As<BloomTrackSettings>();
    if (_volume) _volume->profile().bloom.threshold = settings ? settings->trackThreshold : BloomTrackSettings{}.trackThreshold;
}

void BloomMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    if (!_volume) return;
    float intensity = 0;
    // Needs one weight per clip, in clip order. Intensities 2 and 4 at weights 0.25 and 0.75 give
    // 0.5 + 3 = 3.5.
    for (std::size_t i = 0; i < weights.size(); ++i) intensity += SettingsOf<BloomClip>(_track.clips[i]).setup.intensity * weights[i];
    auto& bloom = _volume->profile().bloom;
    bloom.intensity = intensity;
    bloom.active = intensity > 0;
}

Engine::TrackType BloomTrack::Type() {
    Engine::TrackType t = EffectTrackType<BloomClip, BloomMixer>();
    // Adds the track-level settings object that the mixer's constructor reads the threshold from.
    t.createTrackData = [] { return std::make_shared<BloomTrackSettings>(); };
    return t;
}

}  // namespace Kalvo::Playables
