#pragma once
// The scene component that plays sound: a voice with its clip, volume, loop flag and output group
// as scene data. It stops when disabled or destroyed.
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return _voice.clip(); }
    void SetClip(AudioClipPtr clip);
    void Play() { _voice.Play(); }
    void Stop() { _voice.Stop(); }
    bool isPlaying() const { return _voice.isPlaying(); }
    float time() const { return _voice.time(); }
    void SetTime(float seconds) { _voice.SetTime(seconds); }
    float volume() const { return _voice.volume(); }
    void SetVolume(float volume) { _voice.SetVolume(volume); }
    bool loop() const { return _voice.loop(); }
    void SetLoop(bool loop) { _voice.SetLoop(loop); }
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return _voice.outputAudioMixerGroup(); }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { _voice.SetOutputAudioMixerGroup(std::move(group)); }

    bool playOnAwake = false;

    // {"clip": resource path, "volume", "loop", "playOnAwake", "output": {"mixer", "group"}}
    void Fields(Visitor& v) override;
    void OnEnable() override;
    void OnDisable() override { _voice.Stop(); }

    AudioVoice& voice() { return _voice; }

private:
    AudioVoice _voice;
    AudioClipRef _clipRef;
    AudioMixerGroupRef _output;
};

}  // namespace Engine
