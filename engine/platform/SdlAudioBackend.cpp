/*
 * Plays numbered voices on mixer channels. A started clip is converted to the device's format
 * through a per-clip cache, then copied into a buffer the voice owns, which the mixer reads while
 * it plays. Channels are reused once they finish, so each later change to a voice first checks
 * that its channel still holds its chunk. A voice that ends by itself keeps its entry until it is
 * stopped or its number is started again.
 */
#include "engine/platform/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr int kChannels = 64;

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend(int frequency, Uint16 format, int channels)
        : _frequency(frequency), _format(format), _channels(channels) {
        Mix_AllocateChannels(kChannels);
    }
    // Voices are halted while the mixer is still open, and their buffers go only afterwards, with
    // the map. The last two calls undo what MakeSdlAudioBackend opened.
    ~SdlAudioBackend() override {
        for (auto& [id, v] : _voices) Halt(v);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return "sdl2-mixer"; }

    void Start(int voice, const AudioClipPtr& clip, double offsetSeconds, bool loop, float gain) override {
        // The old voice ends first, even when the new one can't play; replacing its entry while it
        // sounded would free samples the mixer is reading.
        Stop(voice);
        if (!clip) return;
        const std::vector<Uint8>& pcm = Converted(clip);
        const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(_format) / 8 * _channels);
        if (pcm.size() < frameBytes) return;
        // Counted in whole frames so that channels and sample bytes stay aligned: 0.5 s at 48000
        // Hz in 16-bit stereo is 24000 frames of 4 bytes, or 96000 bytes.
        std::size_t offset = static_cast<std::size_t>(std::max(0.0, offsetSeconds) * _frequency) * frameBytes;
        offset = std::min(offset, pcm.size() - pcm.size() % frameBytes);
        Voice v;
        // A looping voice from an offset plays the clip rotated, so every pass wraps at the right spot.
        v.pcm.assign(pcm.begin() + static_cast<std::ptrdiff_t>(offset), pcm.end());
        if (loop) v.pcm.insert(v.pcm.end(), pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(offset));
        if (v.pcm.empty()) return;
        // The chunk points into v.pcm without copying it, so that buffer must neither change nor
        // go away before the chunk is freed.
        v.chunk = Mix_QuickLoad_RAW(v.pcm.data(), static_cast<Uint32>(v.pcm.size()));
        if (!v.chunk) return;
        v.channel = Mix_PlayChannel(-1, v.chunk, loop ? -1 : 0);
        // No channel was free; the chunk goes before the buffer it points to, and the voice is not
        // recorded.
        if (v.channel < 0) {
            Mix_FreeChunk(v.chunk);
            return;
        }
        Mix_Volume(v.channel, Volume(gain));
        // Moving the vector hands over its storage, so the chunk's pointer stays valid inside the
        // map.
        _voices[voice] = std::move(v);
    }

    void Stop(int voice) override {
        auto it = _voices.find(voice);
        if (it == _voices.end()) return;
        Halt(it->second);
        _voices.erase(it);
    }

    void SetGain(int voice, float gain) override {
        auto it = _voices.find(voice);
        if (it != _voices.end() && Owns(it->second)) Mix_Volume(it->second.channel, Volume(gain));
    }

private:
    struct Voice {
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        std::vector<Uint8> pcm;
    };

    // Gain outside 0 to 1 is clamped; 0.5 gives 64 of the mixer's 128.
    static int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)); }

    // A finished channel may already play another voice's chunk; only ours may be halted.
    static bool Owns(const Voice& v) { return v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk; }

    static void Halt(Voice& v) {
        if (Owns(v)) Mix_HaltChannel(v.channel);
        if (v.chunk) Mix_FreeChunk(v.chunk);
        v.chunk = nullptr;
    }

    // The clip in the device's format, converted once per clip.
    const std::vector<Uint8>& Converted(const AudioClipPtr& clip) {
        // Drops samples of clips that no longer exist, so the cache holds no clip alive and
        // doesn't grow with dead ones.
        for (auto it = _cache.begin(); it != _cache.end();)
            it = it->second.clip.expired() ? _cache.erase(it) : std::next(it);
        auto& entry = _cache[clip.get()];
        // A new clip can get the address of a dead one, so the key alone proves nothing; the weak
        // pointer must lead to this very clip.
        if (entry.clip.lock() == clip) return entry.pcm;
        // Recorded before converting: a clip that fails keeps an empty entry, so it is warned
        // about once and Start then plays nothing for it.
        entry.clip = clip;
        entry.pcm.clear();
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), _format,
                              static_cast<Uint8>(_channels), _frequency) < 0) {
            Log::Write(LogLevel::Warning, std::string("audio: can't convert clip '") + clip->name() + "': " + SDL_GetError());
            return entry.pcm;
        }
        const auto& data = clip->data();
        const int bytes = static_cast<int>(data.size() * sizeof(float));
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), data.data(), static_cast<std::size_t>(bytes));
        cvt.buf = buffer.data();
        cvt.len = bytes;
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Write(LogLevel::Warning, std::string("audio: can't convert clip '") + clip->name() + "': " + SDL_GetError());
            return entry.pcm;
        }
        buffer.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
        entry.pcm = std::move(buffer);
        return entry.pcm;
    }

    int _frequency;
    Uint16 _format;
    int _channels;
    std::map<int, Voice> _voices;
    std::map<const AudioClip*, Cached> _cache;
};

}  // namespace

// Each failure path undoes what was already opened; on success the back end takes over closing
// both the mixer and the audio subsystem.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Write(LogLevel::Warning, std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) < 0) {
        Log::Write(LogLevel::Warning, std::string("audio: can't open the mixer (") + Mix_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    int frequency = 48000, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may have settled on another format than the one asked for, and clips must be
    // converted to the actual one.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<SdlAudioBackend>(frequency, format, channels);
}

}  // namespace Engine
