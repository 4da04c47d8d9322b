#pragma once
// The back end of tests and headless runs: plays nothing, remembers exactly what would sound.
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        AudioClipPtr clip;
        double offset = 0;
        bool loop = false;
        float gain = 1.f;
    };

    std::string_view name() const override { return "silent"; }
    void Start(int voice, const AudioClipPtr& clip, double offsetSeconds, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;

    // Voices started and not stopped (a finished one-shot stays until its source notices).
    const std::map<int, Voice>& Voices() const { return _voices; }
    int starts() const { return _starts; }

private:
    std::map<int, Voice> _voices;
    int _starts = 0;
};

}  // namespace Engine
