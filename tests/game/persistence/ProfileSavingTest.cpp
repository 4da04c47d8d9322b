// Reading the profiles at start and batching their writes: each profile file is written at most
// once per frame, at its end, and a failed or dropped batch never stops later saves.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/SHash.h"
#include "tests/game/persistence/ProfileWorld.h"
#include "tests/game/persistence/TempDataDir.h"

using Kalvo::Model::StoryProfileSnapshot;
using Kalvo::Model::UserProfileSnapshot;
using Kalvo::Utils::SHash;
namespace fs = std::filesystem;

namespace {

// Tests count on these contents: the car has no categories, so an added one lands at index 0,
// while the person already has race with white equipped, so an added one lands at index 1.
const char* kDefaultProfile =
    R"({"icar":{"ownr":{"_str":"car_a"},"cats":[],"premsCanBuy":[]},)"
    R"("iprs":{"ownr":{"_str":"hero"},"cats":[{"hash":{"_str":"race"},"itms":[{"_str":"white"}],)"
    R"("eqpd":{"_str":"white"}}],"premsCanBuy":[]}})";

class ProfileSaving : public KalvoTest::ProfileWorld {
protected:
    // The order matters: the default profile goes into the story's folder, so SetStory comes
    // first, and RestoreStoryProfile throws while no profile file exists. The closing frame drains
    // the save that the restore asked for, so a test counts only its own writes.
    void OpenStory() {
        files->SetStory("Street");
        files->SetDefaultProfile(kDefaultProfile);
        restore->RestoreStoryProfile();
        restore->RestoreUserProfile();
        Frames(1);  // the user profile's timestamps ask for one save
    }
    fs::path StoryFolder() const { return data / "street"; }
};

TEST_F(ProfileSaving, ManyChangesInOneFrameWriteEachFileOnceAtItsEndInRequestOrder) {
    OpenStory();
    Engine::ScopedLogCapture log;
    (void)User().TryAddCoinsAsync(1);
    Story().Car().AddItem(SHash("wheels"), SHash("w_01"));
    (void)User().TryAddCoinsAsync(2);
    Story().Car().EquipItem(SHash("wheels"), SHash("w_01"));
    (void)User().TrySpendCoinsAsync(1);
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 30);  // nothing written yet
    EXPECT_TRUE(LinesWith(log, "~~~v WRITE").empty());
    Frames(1);
    const auto writes = LinesWith(log, "~~~v WRITE");
    // Five changes touch two files. The user profile was asked for first, so it is written first.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_TRUE(writes[0].ends_with("[RestoreManager] ~~~v WRITE ProfileUser")) << writes[0];
    EXPECT_TRUE(writes[1].ends_with("[RestoreManager] ~~~v WRITE ProfileStory")) << writes[1];
    // 30 + 1 + 2 - 1: the file receives the state at the end of the frame, not one write per
    // change.
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 32);
    const auto story = Read<StoryProfileSnapshot>(EType::ProfileStory);
    EXPECT_EQ(story.icar.cats.at(0).eqpd, SHash("w_01"));
    Frames(2);
    EXPECT_EQ(LinesWith(log, "~~~v WRITE").size(), 2u);  // nothing more to write
    (void)User().TryAddCoinsAsync(1);
    restore->FlushScheduledSaves();  // at shutdown: written now
    // This tells whether files are still queued; the batch already started for this frame still
    // runs and finds nothing to do.
    EXPECT_FALSE(restore->SavePending());
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 33);
    Frames(1);
    EXPECT_EQ(LinesWith(log, "~~~v WRITE").size(), 3u);  // the pending batch found nothing left
}

TEST_F(ProfileSaving, ReadingTheProfilesAppliesThemAndLogsEachRead) {
    Engine::ScopedLogCapture log;
    // Works before SetStory, because the user profile lies outside the story folders and was
    // written by the store's constructor.
    restore->RestoreUserProfile();
    EXPECT_EQ(User().GetCoinsAsync().Result(), 30);
    EXPECT_TRUE(log.Contains("[RestoreManager] ~~~^ READ ProfileUser"));
    files->SetStory("Street");
    try {
        restore->RestoreStoryProfile();
        ADD_FAILURE() << "no story profile yet";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "profile data missing");
    }
    files->SetDefaultProfile(kDefaultProfile);
    restore->RestoreStoryProfile();
    EXPECT_EQ(Story().Race(), SHash("white"));
    EXPECT_TRUE(log.Contains("[RestoreManager] ~~~^ READ ProfileStory"));
    fs::remove(data / "uprof.dt");
    EXPECT_THROW(restore->RestoreUserProfile(), Engine::InvalidOperationError);
    // Only profiles go through the batch; a restore point type is refused with an argument error.
    EXPECT_THROW(restore->ScheduleSave(EType::Current), Engine::ArgumentError);
}

TEST_F(ProfileSaving, AFailedBatchEndsWithItsErrorAndTheNextChangeWritesEverythingStillQueued) {
    OpenStory();
    const std::string good = KalvoTest::ReadBytes(StoryFolder() / "sprof.dt");
    // With a plain file in the folder's place, writes below that path fail even for a root user,
    // whom changed permissions would not stop.
    fs::rename(StoryFolder(), data / "moved");
    KalvoTest::WriteBytes(StoryFolder(), "a file where the folder was");
    Engine::ScopedLogCapture log;
    // The story profile is queued ahead of the user profile, so its failure ends the batch before
    // the coins are written. That is why no WRITE appears at all and both files stay queued.
    Story().Person().AddItem(SHash("hair_type"), SHash("long"));
    (void)User().TryAddCoinsAsync(5);
    Frames(1);
    EXPECT_TRUE(LinesWith(log, "~~~v WRITE").empty());
    EXPECT_TRUE(restore->SavePending());
    fs::remove(StoryFolder());
    fs::rename(data / "moved", StoryFolder());
    EXPECT_EQ(KalvoTest::ReadBytes(StoryFolder() / "sprof.dt"), good);  // the old file is intact
    (void)User().TryAddCoinsAsync(1);
    Frames(1);
    // One new change was enough to write both: the story profile left from the failed batch and
    // the user profile.
    EXPECT_EQ(LinesWith(log, "~~~v WRITE").size(), 2u);
    EXPECT_FALSE(restore->SavePending());
    EXPECT_TRUE(Read<StoryProfileSnapshot>(EType::ProfileStory).iprs.cats.at(1).HasItem(SHash("long")));
    // 30 + 5 + 1: the coins added before the failure were kept in memory.
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 36);
}

TEST_F(ProfileSaving, ABatchDroppedWithItsHostOrWithoutOneStillReachesTheFile) {
    OpenStory();
    Engine::ScopedLogCapture log;
    (void)User().TryAddCoinsAsync(1);
    // The batch runs as a routine on this object, so deactivating it drops the routine but not the
    // request to save.
    host->gameObject().SetActive(false);  // stops the pending batch
    Frames(1);
    EXPECT_TRUE(LinesWith(log, "~~~v WRITE").empty());
    (void)User().TryAddCoinsAsync(1);  // no active host: the loop's end of frame writes
    Frames(1);
    EXPECT_EQ(LinesWith(log, "~~~v WRITE").size(), 1u);
    // A single write carries the coin from the dropped batch and the new one: 30 + 1 + 1.
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 32);
    host->gameObject().SetActive(true);
    (void)User().TryAddCoinsAsync(1);
    Frames(1);
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, 33);
}

}  // namespace
