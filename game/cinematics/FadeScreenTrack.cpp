/*
 * Blackens the screen by the frame's largest clip weight while a clip is playing and clears it
 * when one stops.
 */
#include "game/cinematics/FadeScreenTrack.h"

#include <algorithm>

#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

void FadeScreenMixer::OnClipStop(int) {
    --_playing;
    if (_screen) _screen->AlphaBlack(0);
}

void FadeScreenMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    if (!_screen || _playing <= 0) return;
    float alpha = 0;
    // The largest weight counts, not the sum: 0.4 and 0.6 give 0.6.
    for (float w : weights) alpha = std::max(alpha, w);
    _screen->AlphaBlack(alpha);
}

Engine::TrackType FadeScreenTrack::Type() { return EffectTrackType<FadeScreenClip, FadeScreenMixer>(); }

}  // namespace Kalvo::Playables
