/*
 * Holds the current back end and clock, and a map from voice number to registered voice. Voices
 * add and remove themselves; the map does not own them. Swapping the back end or clock walks this
 * map so that playback positions carry over.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/Time.h"

namespace Engine {

AudioSystem::AudioSystem() : _backend(std::make_unique<SilentAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& Audio() {
    // Never destroyed: sources owned by other statics may still stop themselves at exit.
    static AudioSystem* system = new AudioSystem;
    return *system;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    // The raw flag also covers one-shots that ran out but were never stopped; below, only voices
    // still sounding start again.
    for (auto& [voice, source] : _sources)
        if (source->_playing) _backend->Stop(voice);
    _backend = std::move(backend);
    for (auto& [voice, source] : _sources)
        if (source->isPlaying()) source->Restart(source->time());
}

double AudioSystem::Now() const { return _clock ? _clock() : Time::realtimeAsDouble(); }

void AudioSystem::SetClock(Clock clock) {
    // Playing sources keep their position across the change of clock.
    std::map<int, float> at;
    for (auto& [voice, source] : _sources)
        if (source->isPlaying()) at[voice] = source->time();
    _clock = std::move(clock);
    for (auto& [voice, t] : at) {
        // A voice at 2.5 s with the new clock at 100 gets start position 2.5 and start clock 100,
        // so its time continues from 2.5.
        _sources[voice]->_startPos = t;
        _sources[voice]->_startClock = Now();
    }
}

void AudioSystem::RefreshGains() {
    for (auto& [voice, source] : _sources) source->PushGain();
}

int AudioSystem::Register(AudioVoice* source) {
    const int voice = _nextVoice++;
    _sources[voice] = source;
    return voice;
}

void AudioSystem::Unregister(int voice) { _sources.erase(voice); }

}  // namespace Engine
