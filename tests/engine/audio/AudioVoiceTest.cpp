/*
 * Checks how a voice derives its position and playing state from a clock, and what it tells the
 * audio back end about clip, offset and gain. The fixture installs a silent back end and a clock
 * that tests move by changing a number, so no real time passes and no sound is needed. The last
 * test covers lookup of mixer groups by path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Errors.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"

using namespace Engine;

namespace {

// Drives the audio clock by hand on a fresh silent back end.
struct SilentAudio : ::testing::Test {
    // In seconds. Since it does not start at zero, a position taken from the clock without
    // subtracting the start would show up as wrong.
    double now = 100.0;
    // Not owned: the audio system holds the back end, so this pointer must be renewed whenever a
    // test installs another one.
    SilentAudioBackend* backend = nullptr;
    void SetUp() override {
        auto b = std::make_unique<SilentAudioBackend>();
        backend = b.get();
        Audio().SetBackend(std::move(b));
        Audio().SetClock([this] { return now; });
    }
    void TearDown() override {
        // The clock captures this fixture, while the audio system outlives it, so it has to be
        // removed before the fixture goes.
        Audio().SetClock({});
        Audio().SetBackend(nullptr);
    }
    // One channel at 1000 samples a second, so a length of 2 s becomes 2000 samples.
    static AudioClipPtr Clip(const char* name, float seconds) {
        return std::make_shared<AudioClip>(name, static_cast<std::size_t>(seconds * 1000), 1, 1000);
    }
};

TEST_F(SilentAudio, AOneShotPlaysForItsLengthThenStopsAndReadsPositionZero) {
    AudioVoice s;
    s.SetClip(Clip("a", 2.f));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    now += 1.5;
    EXPECT_FLOAT_EQ(s.time(), 1.5f);
    // Now exactly at the length of 2 s, which already counts as ended.
    now += 0.5;
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.f);
}

TEST_F(SilentAudio, ALoopingSourceWrapsItsPositionAndKeepsPlaying) {
    AudioVoice s;
    s.SetLoop(true);
    s.SetClip(Clip("loop", 2.f));
    s.Play();
    now += 5.25;
    EXPECT_TRUE(s.isPlaying());
    // 5.25 s is two full rounds of 2 s plus 1.25 s.
    EXPECT_NEAR(s.time(), 1.25f, 1e-5);
}

TEST_F(SilentAudio, APositionSetBeforePlayIsWherePlaybackStartsAndTheBackendIsToldSo) {
    AudioVoice s;
    s.SetClip(Clip("a", 20.f));
    s.SetTime(12.5f);
    EXPECT_FLOAT_EQ(s.time(), 12.5f);
    s.Play();
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(backend->Voices().begin()->second.offset, 12.5);
    now += 1;
    EXPECT_FLOAT_EQ(s.time(), 13.5f);
    s.SetTime(99.f);  // clamped to the length, so a one-shot ends there
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SilentAudio, StopClearsTheVoiceAndAChangedClipStopsTheOldOne) {
    AudioVoice s;
    s.SetClip(Clip("a", 5.f));
    s.Play();
    // Changing the clip stops the voice and does not start the new one; that takes another Play.
    s.SetClip(Clip("b", 5.f));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend->Voices().empty());
    s.Play();
    EXPECT_EQ(backend->Voices().begin()->second.clip->name(), "b");
    s.Stop();
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_FLOAT_EQ(s.time(), 0.f);
}

TEST_F(SilentAudio, PlayWithoutAClipDoesNothing) {
    AudioVoice s;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->starts(), 0);
}

TEST_F(SilentAudio, GainIsVolumeTimesEveryGroupUpTheTreeAndFollowsExposedParameters) {
    auto mixer = AudioMixer::Create("main", {{"Master", 0.f}, {"Master/music", -6.f}},
                                    {{"master-volume", "Master"}, {"music-volume", "Master/music"}});
    AudioVoice s;
    s.SetClip(Clip("a", 5.f));
    s.SetOutputAudioMixerGroup(mixer->FindGroup("Master/music"));
    s.SetVolume(0.5f);
    s.Play();
    // Reads the gain anew at each call, so mixer changes made during playback are seen. It needs a
    // voice to be present in the back end.
    auto gain = [&] { return backend->Voices().begin()->second.gain; };
    // -6 dB is a factor of 10^(-6/20), about 0.501187; Master at 0 dB multiplies by 1.
    EXPECT_NEAR(gain(), 0.5f * 0.501187f, 1e-5);
    // The logarithm is the natural one: 20 * -6.9078 gives the -138.155 dB read back below.
    ASSERT_TRUE(mixer->SetFloat("master-volume", static_cast<float>(20 * std::log(0.001))));
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("master-volume", db));
    EXPECT_NEAR(db, -138.155f, 1e-3);
    EXPECT_LT(gain(), 1e-6f);
    EXPECT_TRUE(s.isPlaying());  // muting does not stop anything
    ASSERT_TRUE(mixer->SetFloat("master-volume", 0.f));
    EXPECT_NEAR(gain(), 0.5f * 0.501187f, 1e-5);
    // All the gain changes reached the voice that was already playing, without starting it again.
    EXPECT_EQ(backend->starts(), 1);
    EXPECT_FALSE(mixer->SetFloat("no-such", 1.f));
    ASSERT_TRUE(mixer->ClearFloat("music-volume"));
    ASSERT_TRUE(mixer->GetFloat("music-volume", db));
    // Clearing the parameter brings back the level the group was created with.
    EXPECT_FLOAT_EQ(db, -6.f);
}

TEST_F(SilentAudio, ChangingTheBackendCarriesPlayingSourcesOverAtTheirPosition) {
    AudioVoice s;
    s.SetClip(Clip("a", 10.f));
    s.Play();
    now += 3;
    auto next = std::make_unique<SilentAudioBackend>();
    auto* second = next.get();
    Audio().SetBackend(std::move(next));
    backend = second;
    ASSERT_EQ(second->Voices().size(), 1u);
    // The new back end is told to start 3 s in, not from the beginning of the clip.
    EXPECT_DOUBLE_EQ(second->Voices().begin()->second.offset, 3.0);
}

TEST(AudioMixer, FindsGroupsByPathAndBelowItAndRejectsAParameterWithoutAGroup) {
    auto mixer = AudioMixer::Create("m", {{"Master", 0.f}, {"Master/timeline", 0.f}, {"Master/timeline/fx", 0.f}, {"Masterful", 0.f}}, {});
    auto matches = mixer->FindMatchingGroups("Master/timeline");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0]->path(), "Master/timeline");
    EXPECT_EQ(matches[0]->parent()->name(), "Master");
    // Master itself and the two groups below it. "Masterful" shares the leading letters but is not
    // under that path.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
    EXPECT_THROW(AudioMixer::Create("m", {{"Master", 0.f}}, {{"p", "Master/x"}}), ArgumentError);
}

}  // namespace
