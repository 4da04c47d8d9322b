/*
 * Maps the component's scene fields onto its voice: reading fills the refs and locals first, then
 * applies them through the voice's setters.
 */
#include "engine/audio/AudioSource.h"


namespace Engine {


void AudioSource::SetClip(AudioClipPtr clip) {
    _clipRef.path.clear();  // set by code: no resource path to write back
    _clipRef.clip = clip;
    _voice.SetClip(std::move(clip));
}

void AudioSource::Fields(Visitor& v) {
    float volume = _voice.volume();
    bool loop = _voice.loop();
    v("clip", _clipRef)("volume", volume)("loop", loop)("playOnAwake", playOnAwake)("output", _output);
    if (v.Reading()) {
        _voice.SetClip(_clipRef.clip);
        _voice.SetVolume(volume);
        _voice.SetLoop(loop);
        // An output that resolves to no group leaves the voice's current group in place.
        if (_output) _voice.SetOutputAudioMixerGroup(_output.resolved);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && _voice.clip()) _voice.Play();
}

}  // namespace Engine
