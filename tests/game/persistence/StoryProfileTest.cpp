// The story profile: its two inventories in "/sprof.dt", the hero's race, and the profile
// manager's combined record.
#include "game/persistence/StoryProfile.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonWriter.h"
#include "game/persistence/SaveKey.h"
#include "tests/game/persistence/ProfileWorld.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/game/persistence/ShippedSaveKey.h"

using Kalvo::Model::StoryProfileSnapshot;
using Kalvo::Utils::SHash;

namespace {

// Both inventories carry the old hair layout, so the patch's error lines show the order in which
// they are applied.
const std::string kDefaultStoryProfile =
    R"({"icar":{"ownr":{"_str":"car_a"},"cats":[{"hash":{"_str":"hair"},"itms":[],"eqpd":{"_str":"car_paint"}}],)"
    R"("premsCanBuy":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w_gold"}]}]},)"
    R"("iprs":{"ownr":{"_str":"hero"},"cats":[{"hash":{"_str":"race"},"itms":[{"_str":"white"},{"_str":"black"}],)"
    R"("eqpd":{"_str":"white"}},{"hash":{"_str":"hair"},"itms":[],"eqpd":{"_str":"long_red"}}],"premsCanBuy":[]}})";

class StoryProfileTest : public KalvoTest::ProfileWorld {
protected:
    // The default text is given once the story is chosen, and it ends up in that story's folder:
    // the first test reads it there before anything is restored.
    StoryProfileTest() {
        files->SetStory("street");
        files->SetDefaultProfile(kDefaultStoryProfile);
    }
    // Decodes the file itself rather than asking the profile, so tests see what was really
    // written, key order included.
    std::string SavedText() {
        return Kalvo::Managers::FileManager::DecodeFile(data / "street/sprof.dt",
                                                        KalvoTest::ShippedSaveKey());
    }
};

TEST_F(StoryProfileTest, AFreshStoryKeepsTheDefaultTextUntilTheFirstChangeIsSaved) {
    EXPECT_EQ(SavedText(), kDefaultStoryProfile);
    Engine::ScopedLogCapture log;
    restore->RestoreStoryProfile();
    const auto patches = LinesWith(log, "Inventory: Snapshot Patch");
    // The text lists "icar" before "iprs", yet the first patch line names 'long' 'red', which
    // comes from the hero's "long_red". The order of applying is therefore not the order of the
    // keys.
    ASSERT_EQ(patches.size(), 2u);  // the person inventory first
    EXPECT_TRUE(patches[0].ends_with("'long' 'red'")) << patches[0];
    EXPECT_TRUE(patches[1].ends_with("'car' 'paint'")) << patches[1];
    Frames(1);
    EXPECT_EQ(SavedText(), kDefaultStoryProfile);  // applying changes nothing on its own
    Story().Person().EquipItem(SHash::Race, SHash("black"));
    Story().Car().AddItem(SHash("wheels"), SHash("w_gold"));
    Frames(1);
    // Two inventories changed within one frame, but their saves merge into a single write.
    EXPECT_EQ(LinesWith(log, "~~~v WRITE ProfileStory").size(), 1u);
    const std::string text = SavedText();
    EXPECT_LT(text.find("\"icar\""), text.find("\"iprs\""));
    auto saved = Read<StoryProfileSnapshot>(EType::ProfileStory);
    EXPECT_EQ(saved, Story().TakeSnapshot());
    // "w_gold" was listed as still to be bought under "wheels". Owning it takes it off that list,
    // while the emptied category stays, so at(0) is still valid.
    EXPECT_TRUE(saved.icar.premsCanBuy.at(0).itms.empty());
    EXPECT_EQ(saved.iprs.cats.at(0).eqpd, SHash("black"));
}

TEST_F(StoryProfileTest, TheRaceIsTheEquippedRaceAndOnlyAnOwnedOneCanBeChosen) {
    // Two failures are told apart: a missing race category is an InvalidProgramError, while a
    // category with nothing equipped, as at the end of this test, is an ArgumentError.
    EXPECT_THROW(Story().Race(), Engine::InvalidProgramError);  // no race category yet
    restore->RestoreStoryProfile();
    // Stepping a frame lets a save queued by the restore run, so the pending checks below show
    // only what ChangeRace did.
    Frames(1);
    EXPECT_EQ(Story().Race(), SHash("white"));
    try {
        Story().ChangeRace(SHash("green"));
        ADD_FAILURE() << "an unowned race was accepted";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "unexpected race 'green'");
    }
    EXPECT_EQ(Story().Race(), SHash("white"));
    // The refusal comes before anything is touched: the old race stays on and no save is queued.
    EXPECT_FALSE(restore->SavePending());
    Story().ChangeRace(SHash("white"));  // the race already worn is owned: saved again
    EXPECT_TRUE(restore->SavePending());
    Story().Person().GetCategory(SHash::Race).UnequipItem();
    EXPECT_THROW(Story().Race(), Engine::ArgumentError);
}

TEST_F(StoryProfileTest, TheProfileManagerCombinesBothProfilesAndKeepsTheInventoryObjects) {
    EXPECT_EQ(Kalvo::Managers::Manager::Profile(), profile.get());
    restore->RestoreStoryProfile();
    restore->RestoreUserProfile();
    // The address is kept to show that applying a snapshot refills the inventory in place. Code
    // holding a reference to it, or subscribed to it, would otherwise be left with a dead object.
    auto* person = &Story().Person();
    auto snap = profile->TakeSnapshot();
    snap.user.coins = 99;
    // One field is changed in each half, so an apply that passed on only one profile would fail
    // the comparison below.
    snap.story.iprs.ownr = SHash("heroine");
    profile->ApplySnapshot(snap);
    EXPECT_EQ(&Story().Person(), person);
    EXPECT_EQ(profile->TakeSnapshot(), snap);
    Frames(1);
    Story().Person().AddItem(SHash("body"), SHash("b_02"));  // subscriptions survive the apply
    EXPECT_TRUE(restore->SavePending());
    // The first 17 characters run up to the colon after "coins", which fixes "user" as the first
    // key and "coins" as the first field in it.
    EXPECT_EQ(Engine::ToJson(snap).substr(0, 17), R"({"user":{"coins":)");
}

TEST_F(StoryProfileTest, ReadLinesAreSavedUnderTheirOwnKeyAndAnOldFileHasNone) {
    restore->RestoreStoryProfile();  // the default text knows no read lines
    EXPECT_EQ(Story().ReadCount(), 0u);
    // The frame clears a save left by the restore; from here on, a pending save means that
    // MarkRead asked for it.
    Frames(1);
    EXPECT_FALSE(restore->SavePending());
    Story().MarkRead("mia", "Hello.");
    Story().MarkRead("", "Hello.");  // the narrator saying it is another line
    EXPECT_TRUE(restore->SavePending());
    Frames(1);
    Story().MarkRead("mia", "Hello.");  // known: nothing to save
    EXPECT_FALSE(restore->SavePending());
    const std::string text = SavedText();
    EXPECT_NE(text.find("\"read\":["), std::string::npos) << text;
    EXPECT_EQ(text.find("Hello"), std::string::npos);  // keys, not the story's text

    // No frame is stepped between this and the restore. A save queued by the empty snapshot would
    // otherwise run at the end of the frame and replace the stored lines.
    profile->ApplySnapshot({});  // another start: only the file remembers
    EXPECT_FALSE(Story().HasRead("mia", "Hello."));
    restore->RestoreStoryProfile();
    EXPECT_TRUE(Story().HasRead("mia", "Hello."));
    EXPECT_TRUE(Story().HasRead("", "Hello."));
    // A line is known by speaker and exact text together: dropping the full stop or changing the
    // speaker makes it an unread line.
    EXPECT_FALSE(Story().HasRead("mia", "Hello"));
    EXPECT_FALSE(Story().HasRead("leo", "Hello."));
}

}  // namespace
