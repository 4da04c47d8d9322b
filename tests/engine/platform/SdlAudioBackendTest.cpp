#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioBackend.h"

using namespace Engine;

namespace {

// The SDL2_mixer back end on SDL's "dummy" driver: the mixer runs for real without a sound card.
struct SdlAudio : ::testing::Test {
    double now = 10.0;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio().SetClock([this] { return now; });
    }
    void TearDown() override {
        Audio().SetBackend(nullptr);
        Audio().SetClock({});
        unsetenv("SDL_AUDIODRIVER");
    }
    // A tone at a rate and layout unlike the device's, so the back end has to convert it.
    static AudioClipPtr Tone(const char* name, float seconds) {
        const int rate = 22050;
        auto clip = std::make_shared<AudioClip>(name, static_cast<std::size_t>(seconds * rate), 1, rate);
        std::vector<float> samples(clip->samples());
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.06f * static_cast<float>(i));
        clip->SetData(samples);
        return clip;
    }
    // Volumes of the mixer channels that are playing, in channel order.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> volumes;
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
        return volumes;
    }
};

TEST_F(SdlAudio, VoicesPlayStopLoopAndFollowTheirGainOnMixerChannels) {
    auto backend = MakeSdlAudioBackend();
    ASSERT_EQ(backend->name(), "sdl2-mixer");
    Audio().SetBackend(std::move(backend));

    AudioVoice shot, loop;
    shot.SetClip(Tone("shot", 3.f));
    shot.Play();
    loop.SetLoop(true);
    loop.SetClip(Tone("loop", 2.f));
    loop.SetTime(1.5f);  // a loop from an offset wraps round to the start
    loop.Play();
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME}));

    loop.SetVolume(0.5f);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));

    shot.Stop();
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME / 2}));
    shot.Play();
    shot.SetClip(nullptr);  // dropping the clip silences the voice
    EXPECT_EQ(PlayingVolumes().size(), 1u);

    now += 0.75;
    Audio().SetBackend(nullptr);  // closing the device hands the loop on to the silent back end
    EXPECT_EQ(Audio().backend().name(), "silent");
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_NEAR(loop.time(), 0.25f, 1e-4);
}

TEST_F(SdlAudio, WithoutADeviceTheGamePlaysSilentlyAndSaysSo) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    auto backend = MakeSdlAudioBackend();
    EXPECT_EQ(backend->name(), "silent");
    EXPECT_TRUE(log.Contains("playing silently"));
}

}  // namespace
