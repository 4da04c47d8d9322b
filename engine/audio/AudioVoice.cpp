/*
 * Computes the position from the audio clock instead of asking the back end: start position plus
 * the time elapsed since Restart. Restart is where _playing is set and the back end started; Play,
 * SetTime and SetLoop go through it. A one-shot that runs out keeps _playing set, so isPlaying and
 * time also compare the position with the clip length.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioVoice::AudioVoice() : _voice(Audio().Register(this)) {}

AudioVoice::~AudioVoice() {
    if (_playing) Audio().backend().Stop(_voice);
    Audio().Unregister(_voice);
}

double AudioVoice::Elapsed() const { return std::max(0.0, Audio().Now() - _startClock); }

void AudioVoice::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioVoice::Restart(double offset) {
    _startPos = offset;
    _startClock = Audio().Now();
    _playing = true;
    Audio().backend().Start(_voice, _clip, offset, _loop, EffectiveGain());
}

void AudioVoice::Play() {
    if (!_clip) return;
    const float from = _pendingTime;
    _pendingTime = 0;
    Restart(from);
}

void AudioVoice::Stop() {
    _pendingTime = 0;
    if (!_playing) return;
    _playing = false;
    Audio().backend().Stop(_voice);
}

bool AudioVoice::isPlaying() const {
    if (!_playing || !_clip) return false;
    return _loop || _startPos + Elapsed() < _clip->length();
}

float AudioVoice::time() const {
    if (!_playing || !_clip) return _pendingTime;
    const double pos = _startPos + Elapsed();
    const double length = _clip->length();
    // 7.5 s into a looping 3 s clip reads as 1.5; a zero length would make fmod yield NaN.
    if (_loop) return length > 0 ? static_cast<float>(std::fmod(pos, length)) : 0.f;
    return pos < length ? static_cast<float>(pos) : 0.f;
}

void AudioVoice::SetTime(float seconds) {
    const float length = _clip ? _clip->length() : 0.f;
    seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.f, 0.f, length);
    if (isPlaying()) Restart(seconds);
    else {
        // A one-shot that ran out still has the flag set. Stop clears _pendingTime, so it must
        // come before the assignment.
        if (_playing) Stop();
        _pendingTime = seconds;
    }
}

void AudioVoice::SetVolume(float volume) {
    _volume = std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f);
    PushGain();
}

void AudioVoice::SetLoop(bool loop) {
    if (loop == _loop) return;
    if (isPlaying()) {
        // Read before the flag changes: 7.5 s into a 3 s loop is 1.5 now, but would read as 0 once
        // looping is off.
        const float at = time();
        _loop = loop;
        Restart(at);
    } else {
        _loop = loop;
    }
}

void AudioVoice::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    _group = std::move(group);
    PushGain();
}

float AudioVoice::EffectiveGain() const { return _volume * AudioMixer::Gain(_group.get()); }

void AudioVoice::PushGain() {
    if (_playing) Audio().backend().SetGain(_voice, EffectiveGain());
}

}  // namespace Engine
