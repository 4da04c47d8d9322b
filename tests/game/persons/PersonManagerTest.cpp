/*
 * Exercises the person manager over the content catalog: a fetch loads a person's artwork and
 * registers a state, which is then found by the plain person id. The artwork's id may carry the
 * hero's race, so "vera" loads as "vera-fair" while her state stays under "vera". Fetches and race
 * changes are tasks that finish over frames, so they are awaited before a state is read. The tests
 * then check which selections and references survive race changes, cleanup and restores.
 */
#include "game/persons/PersonManager.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/game/persons/PersonsWorld.h"

using Kalvo::Model::PersonState;
using Kalvo::Model::DB::PersonGraphicAsset;
using Kalvo::Utils::SHash;

namespace {

class PersonManagerTest : public KalvoTest::PersonsWorld {
protected:
    // The fetch must finish first, since GetState throws for a person who isn't registered. The
    // reference is to the manager's own state, so changes made through it stay.
    PersonState& Fetch(const char* person) {
        Await(persons->FetchAsync(SHash(person)));
        return persons->GetState(SHash(person));
    }
    // None is the answer both for a missing group and for a group with nothing selected.
    static SHash Selected(const PersonState& s, const char* group) {
        for (const auto& sel : s.Selectors())
            if (sel.groupHash == SHash(group)) return sel.spriteHash;
        return SHash::None;
    }
};

TEST_F(PersonManagerTest, RacedPersonsLoadUnderTheHerosRaceOthersUnderTheirOwnId) {
    struct Case {
        const char* person;
        const char* asset;
        bool hero;
    };
    // The hero wears "fair" here. "vera" follows that race without being the main character, and
    // "mira" has no raced artwork, so her id stays as it is.
    for (const Case& c : {Case{"hero", "hero-fair", true}, Case{"vera", "vera-fair", false}, Case{"mira", "mira", false}}) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(persons->GetPersonHashWithRace(SHash(c.person)), SHash(c.asset));
        EXPECT_FALSE(persons->IsCached(SHash(c.person)));
        PersonState& state = Fetch(c.person);
        EXPECT_TRUE(persons->IsCached(SHash(c.person)));
        ASSERT_TRUE(state.Graphic());
        EXPECT_EQ(state.Graphic()->Hash(), SHash(c.asset));
        EXPECT_EQ(state.Hash(), SHash(c.person));
        EXPECT_EQ(state.IsMainCharacter, c.hero);
    }
    // The default state: every group's first sprite, in the asset's group order.
    EXPECT_EQ(persons->GetState(SHash("hero")).ToString(),
              "[ body/body_slim, face/normal, emotion/anger, clothes/hoodie_grey, hair/bob_black ]");
}

TEST_F(PersonManagerTest, ARaceChangeSwapsTheLoadedHerosArtworkAndKeepsTheSelections) {
    PersonState& hero = Fetch("hero");
    hero.ChangeState(SHash("emotion"), SHash("smile"));
    hero.ChangeState(PersonGraphicAsset::GetOutfit(SHash("racing_suit")));
    int redrawn = 0;
    // Connected after the selections are made, so the counter sees only what the race change
    // raises.
    auto connection = hero.OnGraphicAssetChanged.Connect([&](PersonState&) { ++redrawn; });

    Await(persons->ChangeRaceAsync(SHash("olive")));
    EXPECT_EQ(Story().Race(), SHash("olive"));
    // The state is changed in place: references taken before the race change stay valid, and one
    // event tells their holders about the new artwork.
    EXPECT_EQ(&persons->GetState(SHash("hero")), &hero);
    EXPECT_EQ(hero.Graphic()->Hash(), SHash("hero-olive"));
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(Selected(hero, "emotion"), SHash("smile"));
    EXPECT_EQ(Selected(hero, "clothes"), SHash("racing_suit"));
    EXPECT_FALSE(persons->IsCached(SHash("vera")));  // not loaded before: still not loaded

    // "green" isn't among the races the hero owns. The refusal leaves the loaded artwork as it
    // was.
    EXPECT_THROW(Await(persons->ChangeRaceAsync(SHash("green"))), Engine::ArgumentError);
    EXPECT_EQ(hero.Graphic()->Hash(), SHash("hero-olive"));
}

TEST_F(PersonManagerTest, ARestoredStateKeepsItsSelectionsAndGainsItsArtworkOnTheNextFetch) {
    Fetch("hero");
    Fetch("mira").ChangeState(SHash("emotion"), SHash("laugh"));
    // What the restore point looks for in the person slot.
    auto* part = dynamic_cast<Kalvo::Model::IRestorable<Kalvo::Model::PersonManagerSnapshot>*>(
        Kalvo::Managers::ManagerRegistry::Instance(Kalvo::Managers::ManagerSlot::Person));
    // Also stops the test on a null pointer, in case the slot is empty or its manager can't be
    // restored.
    ASSERT_EQ(part, persons.get());
    auto snap = part->TakeSnapshot();
    ASSERT_EQ(snap.states.size(), 2u);

    // Cleaning up drops the states as well as the artwork, so a lookup fails until a snapshot or a
    // fetch brings the person back.
    persons->CleanupCachedData();
    EXPECT_FALSE(persons->IsCached(SHash("mira")));
    EXPECT_THROW(persons->GetState(SHash("mira")), Engine::KeyNotFoundError);

    persons->ApplySnapshot(snap);
    PersonState& mira = persons->GetState(SHash("mira"));
    // The snapshot brings back the selections alone; artwork that isn't loaded stays unset until
    // someone fetches it.
    EXPECT_FALSE(mira.Graphic());
    PersonState& fetched = Fetch("mira");
    // The fetch completes the restored state instead of replacing it. A fresh state would start
    // from each group's first sprite and lose "laugh".
    EXPECT_EQ(&fetched, &mira);
    EXPECT_EQ(Selected(mira, "emotion"), SHash("laugh"));
    ASSERT_TRUE(mira.Graphic());
    EXPECT_EQ(mira.Graphic()->Hash(), SHash("mira"));
    EXPECT_TRUE(Fetch("hero").IsMainCharacter);

    // Applied while the artwork is loaded: callers will not fetch again, so it is attached at once.
    persons->ApplySnapshot(snap);
    EXPECT_EQ(persons->GetState(SHash("hero")).Graphic(), persons->Graphic(SHash("hero-fair")));
    EXPECT_TRUE(persons->GetState(SHash("hero")).IsMainCharacter);

    // A restore while the hero wears no race still applies; the raced artwork waits for a fetch.
    Story().Person().GetCategory(SHash::Race).UnequipItem();
    persons->ApplySnapshot(snap);
    // With nothing equipped, asking the story for its race throws. The apply must not let that
    // out, and the hero is simply left without artwork.
    EXPECT_FALSE(persons->GetState(SHash("hero")).Graphic());
}

TEST_F(PersonManagerTest, AFetchCancelledOrForNoOneRegistersNothing) {
    Engine::CancellationTokenSource cts;
    // Cancelled before the fetch begins, so the token is already set when the call receives it.
    cts.Cancel();
    EXPECT_THROW(Await(persons->FetchAsync(SHash("mira"), cts.Token())), Engine::OperationCanceledError);
    EXPECT_FALSE(persons->IsCached(SHash("mira")));
    EXPECT_THROW(persons->GetState(SHash("mira")), Engine::KeyNotFoundError);
    EXPECT_THROW(Await(persons->FetchAsync(SHash::None)), Engine::ArgumentError);
}

TEST_F(PersonManagerTest, TheArtworkFindsSpritesByGroupAndNamesAMissingOne) {
    auto asset = Fetch("mira").Graphic();
    const auto& smile = asset->GetSprite({SHash("emotion"), SHash("smile")});
    EXPECT_EQ(smile._sprite, "Art/persons/mira/emotion/smile.png");
    // The addresses match because the lookup returns a reference to the asset's own entry, not a
    // copy.
    EXPECT_EQ(&asset->GetSprite({SHash("emotion"), SHash("smile")}), &asset->GetSprite({SHash("emotion"), SHash("smile")}));
    Engine::ScopedLogCapture log;
    try {
        // "smile" does exist under "emotion", so a search by sprite id alone would wrongly
        // succeed.
        asset->GetSprite({SHash("hair"), SHash("smile")});  // a sprite of another group
        FAIL();
    } catch (const Engine::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "can't find the sprite with id 'smile' in group 'hair'");
    }
    bool logged = false;
    // The failure is logged as well as thrown, so it leaves a trace even where a caller handles
    // the exception.
    for (const auto& l : log.Lines()) logged = logged || l.text.find("can't find the sprite with id 'smile'") != std::string::npos;
    EXPECT_TRUE(logged);

    // The word "null" means no outfit and becomes None; another name is passed on as the sprite's
    // hash.
    EXPECT_EQ(PersonGraphicAsset::GetOutfit(SHash("null")).spriteHash, SHash::None);
    EXPECT_EQ(PersonGraphicAsset::GetOutfit(SHash("overalls")).spriteHash, SHash("overalls"));
    const std::string text = asset->ToString();
    // The text is cut before the "emotion" group, so the check covers the heading, the layout and
    // the first two groups without listing the rest.
    EXPECT_EQ(text.substr(0, text.find("\n# Group: 'emotion'")),
              "PersonGraphicAsset id: 'mira'\n# Group: 'body'\n\t- body_default\n# Group: 'face'\n\t- normal");
}

}  // namespace
