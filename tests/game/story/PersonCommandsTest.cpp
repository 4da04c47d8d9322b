/*
 * Runs the outfit, customization, condition and card commands on a test stage, mostly building the
 * command objects by hand and in one test drawing them from the story. ExecuteAsync returns a
 * task, which the tests move forward by running the main loop through Await, Frames or RunUntil.
 * They then look at what the command left behind: person selectors, ink variables, loaded scenes
 * and the active filter. Some of that state is static, so it outlives a single test and has to be
 * put back.
 */
#include "game/story/PersonCommands.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/persistence/PersonState.h"
#include "tests/game/story/CommandStage.h"

using namespace Kalvo::Model::Ink;
using Kalvo::ESpecialScenes;
using Kalvo::Model::DB::ViewFilterProvider;

namespace {

class PersonCommandsTest : public KalvoTest::CommandStage {
protected:
    // Both flags are static and would carry over into the next test, for instance when a failed
    // ASSERT returns while a card is still marked as visible.
    ~PersonCommandsTest() override {
        EroCardCommand::IsCardVisible = false;
        TestInkCommand::blockHomosexContent = false;
    }
    // Null while the scene isn't loaded, so it can be polled from a RunUntil condition. The
    // component sits on the second root object of the scene.
    static KalvoTest::FixtureVisit* Visit(const char* scene) {
        Engine::Scene* s = Engine::Scenes().FindScene(scene);
        return s ? s->RootObjects().at(1)->GetComponent<KalvoTest::FixtureVisit>() : nullptr;
    }
    // A person without a clothes selector gives a marker hash rather than SHash::None, so a
    // missing selector can be told from one that is set to nothing.
    SHash Clothes(const char* person) {
        for (const auto& s : persons->GetState(SHash(person)).Selectors())
            if (s.groupHash == SHash("clothes")) return s.spriteHash;
        return SHash("<no clothes selector>");
    }
    ::Ink::Value Variable(const char* name) const { return ink->GetVariable(name); }
};

TEST_F(PersonCommandsTest, AnOutfitDressesThePersonAndNullTakesTheClothesOff) {
    ASSERT_FALSE(persons->IsCached(SHash("mira")));
    Await(PersonOutfitCommand(TaggedText("tank_mira", {"mira"})).ExecuteAsync({}));
    EXPECT_EQ(Clothes("mira"), SHash("tank_mira"));
    // The text "null" works as a keyword: the clothes selector stays in the state, but its sprite
    // hash becomes None.
    Await(PersonOutfitCommand(TaggedText("null", {"mira"})).ExecuteAsync({}));
    EXPECT_EQ(Clothes("mira"), SHash::None);
}

TEST_F(PersonCommandsTest, AVisitOpensItsSceneWithTheFilterActiveAndTheStoryWaitsUntilThePlayerLeaves) {
    struct Case {
        ESpecialScenes type;
        const char* scene;
        const char* filter;
    };
    for (const Case& c : {Case{ESpecialScenes::Wardrobe, "Wardrobe", "wf_ep1_racenight"},
                          Case{ESpecialScenes::Garage, "Garage", "gf_ep1_tuneup"}}) {
        SCOPED_TRACE(c.scene);
        CustomizationCommand command(c.type, TaggedText(c.filter));
        auto run = command.ExecuteAsync({});
        Engine::MainLoop().RunUntil([&] { return Visit(c.scene) && Visit(c.scene)->runs > 0; }, 300);
        KalvoTest::FixtureVisit* visit = Visit(c.scene);
        ASSERT_TRUE(visit);
        EXPECT_EQ(visit->filterSeen, SHash(c.filter));
        // Ten more frames show that the visit holds the task. Leave() releases it, and the filter
        // must be cleared by the time the task is over.
        Frames(10);
        EXPECT_FALSE(run.IsCompleted());
        EXPECT_EQ(ViewFilterProvider::ActiveFilter, SHash(c.filter));
        visit->Leave();
        Await(std::move(run));
        EXPECT_EQ(ViewFilterProvider::ActiveFilter, SHash::None);
        Await(Loader().UnloadSpecial(c.type));
    }
}

TEST_F(PersonCommandsTest, AFilterTheCatalogDoesNotHoldFailsBeforeTheWardrobeLoads) {
    auto run = CustomizationCommand(ESpecialScenes::Wardrobe, TaggedText("wf_nowhere")).ExecuteAsync({});
    // RunUntil only waits for the end, whichever it is; Result() below rethrows the error so that
    // its message can be read.
    Engine::MainLoop().RunUntil([&] { return run.IsCompleted(); }, 300);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(KalvoTest::MessageOf([&] { run.Result(); }), "no filter with id wf_nowhere");
    // Gives a scene load that was started in spite of the error time to show up.
    Frames(60);
    EXPECT_EQ(Engine::Scenes().FindScene("Wardrobe"), nullptr);
    EXPECT_EQ(ViewFilterProvider::ActiveFilter, SHash::None);
}

TEST_F(PersonCommandsTest, EachConditionTestAnswersTheStorysNextLine) {
    TestInkCommand::blockHomosexContent = true;
    Story().Person().AddItem(SHash("clothes"), SHash("dress_red"));
    Story().Person().EquipItem(SHash("clothes"), SHash("dress_red"));
    Story().Car().AddItem(SHash("wheels"), SHash("wheels_star"));
    Story().Car().EquipItem(SHash("wheels"), SHash("wheels_star"));
    // Each pass runs one command and compares the line the story gives next, so this list has to
    // follow the story's order. The last two lines name the equipped item, which is why the items
    // above are equipped and not just added.
    for (const char* line : {"blocked", "owned", "owned", "paid", "free", "wears dress_red", "rolls on wheels_star"}) {
        SCOPED_TRACE(line);
        RunNext();
        EXPECT_EQ(NextLine(), line);
    }
}

TEST_F(PersonCommandsTest, AConditionTestAnswersFalseForWhatIsNotThere) {
    struct Case {
        const char* subcommand;
        const char* id;
    };
    for (const Case& c : {Case{"cond", "nohomo"}, Case{"person", "dress_red"}, Case{"car", "wheels_star"}}) {
        SCOPED_TRACE(c.subcommand);
        // Starts as true, so the false expected below must have been written by the command and
        // can't be a leftover.
        ink->SetVariable("_testB", ::Ink::Value::Bool(true));
        Await(TestInkCommand(c.subcommand, TaggedText(c.id)).ExecuteAsync({}));
        EXPECT_EQ(Variable("_testB"), ::Ink::Value::Bool(false));
    }
    Story().Person().AddItem(SHash("clothes"), SHash("dress_red"));  // owned, not worn
    Await(TestInkCommand("getprs", TaggedText("clothes")).ExecuteAsync({}));
    EXPECT_EQ(Variable("_testS"), ::Ink::Value::String(""));
}

TEST_F(PersonCommandsTest, ACardOpensAndClosesBehindTheBlackScreenAndPlaysItsTimeline) {
    auto* black = Engine::GameObject::Find("InitUIRoot/Black")->GetComponent<Engine::Image>();
    // -1 means the card scene hasn't been seen yet. The alpha is stored only on the first
    // sighting, so the later fade can't overwrite it.
    float alphaOnArrival = -1;
    auto watch = [&] {
        if (alphaOnArrival < 0 && Engine::Scenes().FindScene("card_kiss")) alphaOnArrival = black->color.a;
    };
    EroCardCommand begin(TaggedText("begin:card_kiss"));
    // The constructor sets the flag, before the command is executed; constructing the "end"
    // command clears it in the same way.
    EXPECT_TRUE(EroCardCommand::IsCardVisible);
    auto open = begin.ExecuteAsync({});
    // Sampling inside the condition catches the moment the scene arrives, which a plain Await
    // would pass over.
    Engine::MainLoop().RunUntil([&] { watch(); return open.IsCompleted(); }, 300);
    open.Result();
    EXPECT_FLOAT_EQ(alphaOnArrival, 1.f);
    EXPECT_FALSE(black->enabled());
    Engine::Scene* card = Engine::Scenes().FindScene("card_kiss");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->RootObjects().at(1)->GetComponent<Engine::PlayableDirector>()->state(), Engine::PlayState::Playing);

    EroCardCommand end(TaggedText("end"));
    EXPECT_FALSE(EroCardCommand::IsCardVisible);
    Await(end.ExecuteAsync({}));
    Frames(1);
    EXPECT_EQ(Engine::Scenes().FindScene("card_kiss"), nullptr);
    EXPECT_FALSE(black->enabled());
}

}  // namespace
