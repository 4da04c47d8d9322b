#pragma once
// The engine's audio facility: the back end in use, the audio clock and the live sources.
// Reached as Engine::Audio(); silent until a window installs a real back end.
#include <functional>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class AudioVoice;

class AudioSystem {
public:
    using Clock = std::function<double()>;

    AudioSystem();
    ~AudioSystem();

    AudioBackend& backend() { return *_backend; }
    // Replaces the back end; sources that were playing go on from where they are on the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Seconds on the audio clock: the engine's real-time clock (virtual when headless), so sounds
    // play on through a paused game and tests see exact positions.
    double Now() const;
    // Tests drive the clock by hand; an empty clock restores the default.
    void SetClock(Clock clock);

    // Pushes every source's gain to the back end again (after a mixer parameter changed).
    void RefreshGains();
    std::size_t liveSources() const { return _sources.size(); }

private:
    friend class AudioVoice;
    int Register(AudioVoice* source);
    void Unregister(int voice);

    std::unique_ptr<AudioBackend> _backend;
    Clock _clock;
    std::map<int, AudioVoice*> _sources;
    int _nextVoice = 1;
};

AudioSystem& Audio();

}  // namespace Engine
