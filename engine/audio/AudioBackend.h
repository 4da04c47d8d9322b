#pragma once
// The output contract every sound back end fulfils. Sources keep time and state themselves;
// a back end only makes (or pretends to make) the sound of each voice.
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // Starts (or restarts) `voice` on `clip` from `offsetSeconds`; a looping voice wraps to the start.
    virtual void Start(int voice, const AudioClipPtr& clip, double offsetSeconds, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
};

}  // namespace Engine
