/*
 * Runs story commands for music, ambient sound and effects, then reads back which clips each
 * channel holds and how loud they are. The commands finish at once while their fades go on, so
 * each test advances the clock itself before it looks. Every test loads the story first, and the
 * checks on the other channels show that a command stays on its own one.
 */
#include <gtest/gtest.h>

#include "game/story/SceneCommands.h"
#include "tests/game/audio/AudioTestWorld.h"

using namespace Kalvo::Model::Ink;

namespace {

// The audio commands on the four channels of the start scene, with the silent back end.
class AudioCommandsTest : public KalvoTest::AudioWorld {
protected:
    // The assertion leaves this helper only, not the calling test. Result() comes last because it
    // rethrows a failure that IsCompleted() alone would hide.
    template <class Command>
    static void Run(const char* clip, std::vector<std::string> tags = {}) {
        auto run = Command(TaggedText(clip, std::move(tags))).ExecuteAsync({});
        ASSERT_TRUE(run.IsCompleted());  // audio commands never hold the story
        run.Result();
    }
    static float Volume(Kalvo::Audio::AudioChanel* channel, std::size_t i = 0) { return Source(channel, i).source()->volume(); }
    static std::vector<std::string> Playing(Kalvo::Audio::AudioChanel* channel) {
        std::vector<std::string> clips;
        for (const auto& s : channel->GetSourceStates()) clips.push_back(s.clip);
        return clips;
    }
};

TEST_F(AudioCommandsTest, MusicFadesInOnTheMusicChannelAndAStopEndsWhateverPlays) {
    LoadStory();
    Run<AudioCommandMusic>("music_a", {"fade:2"});
    Frames(1);
    EXPECT_EQ(Playing(Audio().Music()), std::vector<std::string>{"music_a"});
    Seconds(1);
    EXPECT_NEAR(Volume(Audio().Music()), 0.5f, 0.03f);
    EXPECT_TRUE(Playing(Audio().Ambient()).empty());
    EXPECT_TRUE(Playing(Audio().Sfx()).empty());
    Seconds(1.1f);

    // A stop names no clip of its own: the one playing fades over the stop's time.
    Run<AudioCommandMusic>("music_b", {"stop:2"});
    Seconds(1);
    EXPECT_EQ(Playing(Audio().Music()), std::vector<std::string>{"music_a"});
    EXPECT_NEAR(Volume(Audio().Music()), 0.5f, 0.03f);
    Seconds(1.1f);
    EXPECT_TRUE(Playing(Audio().Music()).empty());

    // Without a fade tag the clip is at full volume after one frame, and a bare stop clears the
    // channel just as fast.
    Run<AudioCommandMusic>("music_b");
    Frames(1);
    EXPECT_EQ(Playing(Audio().Music()), std::vector<std::string>{"music_b"});
    EXPECT_FLOAT_EQ(Volume(Audio().Music()), 1.f);
    Run<AudioCommandMusic>("music_a", {"stop"});
    Frames(1);
    EXPECT_TRUE(Playing(Audio().Music()).empty());
}

// Unlike on the music channel, the clip name of a stop matters here: wind stays listed during its
// one-second fade and is gone at 1.1 seconds, while rain plays on.
TEST_F(AudioCommandsTest, AmbientClipsPlayTogetherAndAStopEndsOnlyTheOneItNames) {
    LoadStory();
    Run<AudioCommandAmbient>("wind", {"fade:1", "loop"});
    Run<AudioCommandAmbient>("rain");
    Seconds(1.1f);
    EXPECT_EQ(Playing(Audio().Ambient()), (std::vector<std::string>{"wind", "rain"}));
    Run<AudioCommandAmbient>("wind", {"stop:1"});
    Seconds(0.5f);
    EXPECT_EQ(Playing(Audio().Ambient()), (std::vector<std::string>{"wind", "rain"}));
    Seconds(0.6f);
    EXPECT_EQ(Playing(Audio().Ambient()), std::vector<std::string>{"rain"});
    EXPECT_TRUE(Playing(Audio().Music()).empty());
}

TEST_F(AudioCommandsTest, AnEffectPlaysAtFullVolumeOnTheEffectChannelEvenWithAFade) {
    LoadStory();
    Run<AudioCommandSfx>("door", {"fade:3"});
    Frames(1);
    EXPECT_EQ(Playing(Audio().Sfx()), std::vector<std::string>{"door"});
    EXPECT_FLOAT_EQ(Volume(Audio().Sfx()), 1.f);
    EXPECT_TRUE(Playing(Audio().Music()).empty());
    EXPECT_TRUE(Playing(Audio().Ambient()).empty());
}

}  // namespace
