/*
 * Keeps one record per voice number, so a restart overwrites the old record and a gain for a voice
 * without one is ignored.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace Engine {

void SilentAudioBackend::Start(int voice, const AudioClipPtr& clip, double offsetSeconds, bool loop, float gain) {
    _voices[voice] = Voice{clip, offsetSeconds, loop, gain};
    ++_starts;
}

void SilentAudioBackend::Stop(int voice) { _voices.erase(voice); }

void SilentAudioBackend::SetGain(int voice, float gain) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.gain = gain;
}

}  // namespace Engine
