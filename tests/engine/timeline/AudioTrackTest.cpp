/*
 * Moves a director by hand over an audio track and checks the AudioSource on the bound child
 * object. The fixture builds the timeline in code and puts the director in manual mode, so time
 * changes only when At sets it and evaluates. From there the tests read the source's playing
 * state, position and volume before, inside and after the clip, and after the director is stopped.
 */
#include "engine/timeline/AudioTrack.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

// One audio clip from 1 s to 3 s with a 0.5 s ease in, on child "Speaker".
class AudioTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &GameObject::Create("Cinematic");
        speaker = &GameObject::Create("Speaker", &host->transform());
        // 4 s of mono sound at 44100 Hz, longer than the 2 s clip, so the silence at 3.5 s comes
        // from the end of the clip and not from the sound running out.
        sound = std::make_shared<AudioClip>("engine", 44100 * 4, 1, 44100);
        auto t = std::make_shared<TimelineAsset>();
        TrackAsset& track = t->tracks.emplace_back();
        track.type = "Audio";
        track.binding = "Speaker";
        TimelineClip& c = track.clips.emplace_back();
        c.start = 1;
        c.duration = 2;
        c.easeIn = 0.5;
        auto data = std::make_shared<AudioClipData>();
        data->clip.clip = sound;
        data->volume = 0.8f;
        c.data = data;
        director = &host->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->timeUpdateMode = DirectorUpdateMode::Manual;
        director->SetTimeline(t);
    }
    void At(double t) {
        director->SetTime(t);
        director->Evaluate();
    }
    GameObject* host = nullptr;
    GameObject* speaker = nullptr;
    AudioClipPtr sound;
    PlayableDirector* director = nullptr;
};

TEST_F(AudioTrackTest, PlaysTheSoundInsideItsClipFromTheMatchingPosition) {
    At(0.5);
    AudioSource* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);  // added to the bound object
    EXPECT_FALSE(source->isPlaying());

    // The clip starts at 1 s, so the sound stands at 2.0 - 1 = 1.0 s. The ease-in ended at 1.5 s,
    // which leaves the clip's full volume of 0.8.
    At(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), sound);
    EXPECT_NEAR(source->time(), 1.0f, 1e-3);
    EXPECT_NEAR(source->volume(), 0.8f, 1e-6);

    At(1.25);  // a jump back moves the sound; the ease-in lowers its volume
    // 1.25 - 1 = 0.25 s into the sound and halfway through the 0.5 s ease-in. The volume is only
    // bounded, which leaves the shape of the ease open.
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    EXPECT_GT(source->volume(), 0.f);
    EXPECT_LT(source->volume(), 0.8f);

    At(3.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTrackTest, StoppingThePlayerSilencesTheTrack) {
    At(2.0);
    AudioSource* source = speaker->GetComponent<AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    director->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
