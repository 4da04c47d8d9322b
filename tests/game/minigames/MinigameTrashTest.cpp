/*
 * Plays the trash minigame through its tap button and checks the rhythm of a run: a tap hides the
 * panel, a timeline section plays, the panel returns with the count raised, and one more tap after
 * the last section completes the run. The other tests change the section list or cancel the token
 * before the end, and read the outcome from the run's Result, which throws when the game failed or
 * was cancelled.
 */
#include "game/minigames/MinigameTrash.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"
#include "engine/ui/Text.h"
#include "game/cinematics/LoopController.h"
#include "game/minigames/UIMinigameTrash.h"
#include "game/story/SceneCommands.h"
#include "game/story/TaggedText.h"
#include "tests/game/minigames/MinigameStage.h"

using Kalvo::Controller::MinigameTrash;

namespace {

class TrashTest : public KalvoTest::MinigameStage {
protected:
    void SetUp() override {
        MinigameStage::SetUp();
        std::string error;
        ASSERT_TRUE(Load("minigame_trash", "trash_corner_env", error)) << error;
    }
    MinigameTrash& game() { return *Engine::GameObject::Find("Minigame")->GetComponent<MinigameTrash>(); }
    bool PanelShown() { return At("TrashUI", "TrashPanel")->activeInHierarchy(); }
    // The argument is not used: every tap goes to the one button of the panel. This overload hides
    // the two-argument Tap of the base, hence the qualified call.
    bool Tap(const std::string&) { return MinigameStage::Tap("TrashUI", "TrashPanel/TrashTap"); }
    Kalvo::Controller::LoopController& timeline() {
        return *At("TimelineController", "tl_trash")->GetComponent<Kalvo::Controller::LoopController>();
    }
    bool Visible(const std::string& item) { return At("TimelineController", "tl_trash/Trash/" + item)->activeInHierarchy(); }
};

TEST_F(TrashTest, EachTapThrowsOutTheNextLoadWithThePanelAwayAndTheTapAfterTheLastEndsTheStoryCommand) {
    EXPECT_FALSE(PanelShown());  // as the scene has it, until the game starts
    auto run = Kalvo::Model::Ink::MinigameCommand(Kalvo::Model::Ink::TaggedText("trash")).ExecuteAsync({});
    EXPECT_TRUE(PanelShown());
    // The timeline section each tap should play, with one object of that load to stand for the
    // whole of it.
    const char* loads[][2] = {{"throw_boxes", "box_a"}, {"throw_tyres", "tyre_a"}, {"throw_cans", "can_a"},
                              {"throw_scrap", "bag"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Visible(loads[k][1]));
        ASSERT_TRUE(Tap("TrashTap")) << k;
        // The panel is away while the load flies, so taps cannot pile up.
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(timeline().PlayingName(), loads[k][0]);
        // Tap finds the button inactive together with its panel and returns false without
        // injecting anything.
        EXPECT_FALSE(Tap("TrashTap"));
        ASSERT_TRUE(RunUntil([&] { return PanelShown(); })) << k;
        EXPECT_EQ(game().taps(), k + 1);
        EXPECT_EQ(At("TrashUI", "TrashPanel/Progress/Count")->GetComponent<Engine::Text>()->text(), std::to_string(k + 1) + " / 4");
        // Thrown loads stay in the skip.
        for (int j = 0; j <= k; ++j) EXPECT_FALSE(Visible(loads[j][1])) << loads[j][1];
        // Holds after the fourth load too: at k = 3 the count reads 4 / 4 and the run still waits
        // for a closing tap.
        EXPECT_FALSE(run.IsCompleted());
    }
    ASSERT_TRUE(Tap("TrashTap"));
    // Five frames are enough because the closing tap plays no section; the count below stays at 4
    // for the same reason.
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 5));
    run.Result();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(game().taps(), 4);
}

TEST_F(TrashTest, WithoutSectionsTheFirstTapEndsTheGame) {
    // The list is replaced before ExecuteAsync, so the run starts with no section to play and its
    // first tap is already the closing one.
    Engine::FromJson(R"({"_animations": []})", game());
    auto run = game().ExecuteAsync({});
    ASSERT_TRUE(Tap("TrashTap"));
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    EXPECT_FALSE(PanelShown());
}

TEST_F(TrashTest, ASectionTheTimelineLacksFailsTheGameInsteadOfLeavingTheStoryWaiting) {
    Engine::FromJson(R"({"_animations": ["throw_everything"]})", game());
    auto run = game().ExecuteAsync({});
    ASSERT_TRUE(Tap("TrashTap"));
    // Completed within the two frames Tap runs: the missing section ends the run with an error
    // that Result throws, and the panel is hidden on this way out as well.
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THROW(run.Result(), Engine::InvalidOperationError);
    EXPECT_FALSE(PanelShown());
}

TEST_F(TrashTest, CancellingEndsTheGameAsCancelledAndLeavesThePanelAsItIs) {
    Engine::CancellationTokenSource cts;
    auto run = game().ExecuteAsync(cts.Token());
    cts.Cancel();
    Frames(2);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THROW(run.Result(), Engine::OperationCanceledError);
    // Unlike the normal end and the failure, cancelling does not hide the panel.
    EXPECT_TRUE(PanelShown());
}

}  // namespace
