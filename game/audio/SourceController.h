#pragma once
// One channel source: plays a clip with a sequential crossfade, fades and stops on the scaled game
// clock. Each new request cancels the fades and plays running on it, so the latest one wins.
#include <string>

#include "engine/async/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Audio {

class SourceController : public Engine::Component {
public:
    // Takes the audio source of its object, adding one when there is none.
    void Awake() override;

    // Playing while the application runs.
    bool IsPlaying() const;
    // The clip's name; empty when there is no clip.
    std::string ClipName() const;
    // The position in seconds while playing, else 0.
    float ClipTime() const;

    // Without a clip nothing changes; else the current sound fades out over `fadeTime`, the new one
    // starts (at `fromTime` when > 0) and fades in over `fadeTime`.
    void Play(Engine::AudioClipPtr clip, float fadeTime, float fromTime);
    // Fades out over `fadeTime` when playing, then stops; at once otherwise.
    void Stop(float fadeTime);
    // Cancels the routines, stops playback and clears the clip, which frees the source.
    void StopImmediately();

    // Moves the volume to `targetVolume` over `time` seconds of game time, one step per frame.
    Engine::Routine TweenVolumeCR(float time, float targetVolume);

    Engine::AudioSource* source() const { return _source.get(); }

    void Fields(Engine::Visitor& v) override { v("_source", _source); }

private:
    Engine::Routine PlayCR(Engine::AudioClipPtr clip, float fadeTime, float fromTime);
    Engine::Routine StopCR(float fadeTime);
    void Halt();

    Engine::Ref<Engine::AudioSource> _source;
};

}  // namespace Kalvo::Audio
