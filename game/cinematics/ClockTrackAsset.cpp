/*
 * Sets the environment's clocks once per run of a clip, using a done flag and an active flag for
 * each clip; stopping a clip clears both, so a replay sets the clocks again.
 */
#include "game/cinematics/ClockTrackAsset.h"

#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

ClockTrackMixer::ClockTrackMixer(Engine::TrackContext& ctx) : _track(ctx.track) {
    _isDone.assign(ctx.track.clips.size(), 0);
    _active = _isDone;
}

void ClockTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (_isDone[i] || !_active[i]) continue;
        // A street without clocks is no error; one that loads later is found then.
        if (!_cc) _cc = FindInEnvironment<Controller::ClocksController>();
        // The clip is not marked done, so the search is repeated on the next frame.
        if (!_cc) return;
        const ClockClipAsset& s = SettingsOf<ClockClipAsset>(_track.clips[i]);
        _cc->Setup(s._time, s._coef);
        _isDone[i] = 1;
    }
}

Engine::TrackType ClockTrackAsset::Type() { return EffectTrackType<ClockClipAsset, ClockTrackMixer>(); }

}  // namespace Kalvo::Playables
