#pragma once
// One playing voice: a clip, play / stop, loop, position, volume and an output mixer group.
// A voice keeps its own time on the audio clock, so every back end reports the same position.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const AudioClipPtr& clip() const { return _clip; }
    // A different clip stops the current one.
    void SetClip(AudioClipPtr clip);

    // Starts the clip from the position set while stopped (0 by default); again from there if playing.
    void Play();
    void Stop();
    // Playing and not past the end of a one-shot clip.
    bool isPlaying() const;

    // Position in seconds: where playback is, or where the next Play starts; 0 after a one-shot ended.
    float time() const;
    // Clamped to the clip's length; a playing source jumps there.
    void SetTime(float seconds);

    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    // Source volume times the output group's gain: what the back end is told.
    float EffectiveGain() const;

    // Scene data: the settings a copied source takes over.
    void Fields(Visitor& v) { v("volume", _volume)("loop", _loop); }

private:
    friend class AudioSystem;
    double Elapsed() const;
    void Restart(double offset);
    void PushGain();

    int _voice = 0;
    AudioClipPtr _clip;
    AudioMixerGroupPtr _group;
    float _volume = 1.f;
    bool _loop = false;
    bool _playing = false;
    double _startClock = 0;
    double _startPos = 0;
    float _pendingTime = 0;
};

}  // namespace Engine
