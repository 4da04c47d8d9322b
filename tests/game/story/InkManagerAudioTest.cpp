// The story host with the real audio manager: the saved sounds resume once the stage is rebuilt.
#include <gtest/gtest.h>

#include "game/persistence/RestoreManager.h"
#include "game/story/InkManager.h"
#include "tests/game/audio/AudioTestWorld.h"
#include "tests/game/story/StoryFixtures.h"

namespace {

using Kalvo::Managers::InkManager;
using StoryAudio = KalvoTest::AudioWorld;

TEST_F(StoryAudio, SavedSoundsResumeWhenTheWarmupCommandsAreHandedOut) {
    LoadStory();
    InkManager ink(KalvoTest::StoryFixture("noversion"));
    InkManager::Snapshot snap;
    snap.warmup.scn = Kalvo::Model::Ink::TaggedText("docks_night");
    ink.ApplySnapshot(snap);
    Kalvo::Audio::AudioSnapshot sounds;
    sounds.amb = {{"wind", 3.f}};
    Audio().ApplySnapshot(sounds);

    auto commands = ink.GetEnumerator();
    ASSERT_TRUE(commands.MoveNext());  // the scene load
    EXPECT_TRUE(Audio().Ambient()->sources().empty());
    ASSERT_TRUE(commands.MoveNext());  // the first story line
    ASSERT_EQ(Audio().Ambient()->sources().size(), 1u);
    EXPECT_EQ(Source(Audio().Ambient()).ClipName(), "wind");
}

TEST_F(StoryAudio, TheRestoreManagerNamesTheOwnerItCannotFind) {
    InkManager ink(KalvoTest::StoryFixture("noversion"));
    Kalvo::Managers::RestoreManager restore;
    EXPECT_EQ(KalvoTest::MessageOf([&] { restore.SaveCurrent(); }), "no PersonManager is registered");
}

}  // namespace
