/*
 * Switches the volume's depth of field with the clips and writes the playing clip's lens settings
 * each frame. The volume is looked up on first use and then kept.
 */
#include "game/cinematics/DOFControlTrack.h"

#include "game/cinematics/EffectTrack.h"
#include "game/cinematics/PostProcessProvider.h"

namespace Kalvo::Playables {

Engine::DepthOfFieldOverride* DOFControlMixer::Override() {
    // Set even when no volume is found, so the search runs only once per mixer.
    if (!_looked) {
        _looked = true;
        _volume = Controller::PostProcessProvider::FindVolume();
    }
    return _volume ? &_volume->profile().depthOfField : nullptr;
}

void DOFControlMixer::OnClipStart(int clip) {
    _playing = clip;
    if (auto* dof = Override()) dof->mode = Engine::DepthOfFieldMode::Bokeh;
}

void DOFControlMixer::OnClipStop(int clip) {
    // If clip 1 started before clip 0 stops, `_playing` stays 1 and the next frame turns the
    // effect back on.
    if (_playing == clip) _playing = -1;
    if (auto* dof = Override()) dof->active = false;
}

void DOFControlMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float>) {
    auto* dof = Override();
    if (!dof || _playing < 0) return;
    const auto& s = SettingsOf<DOFControlClip>(_track.clips[static_cast<std::size_t>(_playing)]).setup;
    dof->active = true;
    dof->focalLength = s.focalLength;
    dof->aperture = s.aperture;
    // The defaults give 0.1 x 10 = 1 metre.
    dof->focusDistance = s.focus * s.maxFocusDistance;
}

Engine::TrackType DOFControlTrack::Type() { return EffectTrackType<DOFControlClip, DOFControlMixer>(); }

}  // namespace Kalvo::Playables
