// The gameplay flow on the content pack's game screen with small fixture stories: the command loop
// and its save points, back and resume, the per-line menu and skip buttons, fast mode's tap, and a
// failing line that shows the error popup instead of ending the game.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cinematics/TimelinesController.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/dialog/GameOnScreenPanel.h"
#include "game/story/InkManager.h"
#include "tests/game/flow/GameplayWorld.h"

namespace {

using Kalvo::Controller::ApplicationRunner;
using FlowOutcome = Kalvo::Model::Flowables::GameplayFlow::EOutcome;

class GameplayFlowTest : public KalvoTest::GameplayWorld {};

const std::string kFirst = "DialogCommand [First line.] (hero,smile)";
const std::string kSecond = "DialogCommand [Second line.] (hero,smile,nocust)";

// Back while the second line waits keeps the restore point of the first; coming back rebuilds the
// stage without saving and shows the second line again.
TEST_F(GameplayFlowTest, BackKeepsTheLastSavedLineAndTheNextPlayShowsTheLineAfterItWithoutSavingInTheWarmup) {
    Engine::ScopedLogCapture log;
    auto flow = MakeFlow("gameplay");
    auto play = Play(*flow);
    RunUntilStarted(2);
    EXPECT_EQ(started, (std::vector<std::string>{"LoadSceneCommand [garage_night] ()", kFirst}));
    TapContinue();
    RunUntilStarted(3);
    EXPECT_EQ(started.back(), kSecond);
    const auto savedAfterFirst = SaveFiles();
    PressBack();
    Run(3);
    ASSERT_TRUE(play.IsCompleted());
    play.Result();
    EXPECT_EQ(flow->Outcome(), FlowOutcome::Canceled);
    EXPECT_EQ(LinesWith(log, "EXIT BY CANCEL").size(), 1u);
    EXPECT_EQ(SaveFiles(), savedAfterFirst);
    Leave(*flow);

    auto again = MakeFlow("gameplay");
    auto replay = Play(*again);
    RunUntilStarted(2);
    EXPECT_EQ(started, (std::vector<std::string>{"warmup LoadSceneCommand [garage_night] ()", kSecond}));
    RunSeconds(1);
    EXPECT_EQ(SaveFiles(), savedAfterFirst) << "saved during the warmup";
    TapContinue();
    RunUntilStarted(3);
    EXPECT_NE(SaveFiles(), savedAfterFirst) << "the second line was not saved";
}

// Per line: "nocust" hides the wardrobe and garage entries, a skippable command shows the skip button.
TEST_F(GameplayFlowTest, EachCommandSetsTheCustomizationEntriesAndTheSkipButtonWhileItRuns) {
    struct Seen {
        std::string command;
        bool wardrobe, unavailable, skip;
    };
    std::vector<Seen> seen;
    auto flow = MakeFlow("gameplay");
    connections.push_back(flow->OnCommandStarted.Connect([&](const GameplayFlow::Command& c, int, bool) {
        seen.push_back({KalvoTest::Describe(c), Find("Stage/GameMenu/Entries/Wardrobe")->activeSelf(),
                        Find("Stage/GameMenu/Entries/CustUnavailable")->activeSelf(), Find("Stage/OnScreen/Skip")->activeSelf()});
    }));
    auto play = Play(*flow);
    TapToTheEnd(play);
    play.Result();
    EXPECT_EQ(flow->Outcome(), FlowOutcome::StoryEnded);
    // The loaded scene brought its picture to the stage.
    EXPECT_EQ(Find("Stage/Background")->GetComponent<Engine::Image>()->sprite, "Art/backgrounds/garage_night.png");
    // The story host ends with the line before the story's last one.
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<std::tuple<bool, bool, bool>> expected = {
        {false, true, false},  // a scene load offers no customization
        {true, false, false}, {false, true, false}, {false, true, true}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].command);
        EXPECT_EQ(std::make_tuple(seen[i].wardrobe, seen[i].unavailable, seen[i].skip), expected[i]);
    }
}

TEST_F(GameplayFlowTest, InFastModeEveryLineIsTappedForThePlayer) {
    auto flow = MakeFlow("lines");
    ApplicationRunner::BeginFastmode();
    auto play = Play(*flow);
    const float end = Engine::Time::time() + 60;
    while (!play.IsCompleted() && Engine::Time::time() < end) frontEnd->RunFrame();
    ApplicationRunner::EndFastmode();
    ASSERT_TRUE(play.IsCompleted());
    play.Result();
    EXPECT_EQ(flow->Outcome(), FlowOutcome::StoryEnded);
    EXPECT_EQ(started.size(), 5u);  // every line but the story's last, which ends it
}

TEST_F(GameplayFlowTest, TheSkipButtonJumpsTheTimelineControllerToItsEnd) {
    auto flow = MakeFlow("lines");
    auto play = Play(*flow);
    RunUntilStarted(1);
    auto& stage = Engine::GameObject::Create("Stage");
    stage.SetTag("TimelineController");
    stage.AddComponent<Kalvo::Controller::TimelinesController>();
    Engine::ScopedLogCapture log;
    Find("Stage/OnScreen")->GetComponent<Kalvo::View::DialogSystem::GameOnScreenPanel>()->SkipButton()->OnClick.Invoke();
    // With nothing playing the controller says so: the press reached it.
    EXPECT_EQ(LinesWith(log, "No active timeline section playing").size(), 1u);
}

// A line the story cannot play: the full error goes to the log, the player gets the popup, and
// the flow ends normally with the restore point of the line before; the next play starts there.
TEST_F(GameplayFlowTest, AFailingLineShowsTheErrorPopupAndEndsTheFlowKeepingTheLastRestorePoint) {
    struct Case {
        bool offer;
        const char* button;
        FlowOutcome outcome;
    };
    for (const Case c : {Case{false, "Ok", FlowOutcome::FailedBack}, Case{true, "Restart", FlowOutcome::FailedRestart},
                         Case{true, "Quit", FlowOutcome::FailedQuit}}) {
        SCOPED_TRACE(c.button);
        Engine::ScopedLogCapture log;
        auto flow = MakeFlow("mute");
        flow->offerRestartOrQuit = c.offer;
        auto play = Play(*flow);
        if (!c.offer) {  // the later cases resume past "First."
            RunUntilStarted(1);
            TapContinue();
        }
        RunSeconds(1);
        ASSERT_TRUE(Shown("Stage/Popups/GenericError"));
        EXPECT_FALSE(play.IsCompleted());
        const std::string message = Find("Stage/Popups/GenericError/Box/Message")->GetComponent<Engine::Text>()->text();
        EXPECT_NE(message.find(GameplayFlow::kFailureMessage), std::string::npos);
        const auto errors = LinesWith(log, "Command Exception: ");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Person emotionsID missing in text 'Hm.' [vera]"), std::string::npos) << errors[0];
        EXPECT_EQ(Shown("Stage/Popups/GenericError/Box/Ok"), !c.offer);
        EXPECT_EQ(Shown("Stage/Popups/GenericError/Box/Restart"), c.offer);
        const auto saved = SaveFiles();
        Tap(std::string("Stage/Popups/GenericError/Box/") + c.button);
        RunSeconds(1);
        ASSERT_TRUE(play.IsCompleted());
        play.Result();
        EXPECT_EQ(flow->Outcome(), c.outcome);
        EXPECT_EQ(SaveFiles(), saved);
        Leave(*flow);
        // The restore point is the one after "First.": the story resumes at the failing line.
        auto again = MakeFlow("mute");
        again->rethrowFailures = true;
        auto replay = Play(*again);
        RunSeconds(2);
        ASSERT_TRUE(replay.IsCompleted());
        EXPECT_THROW(replay.Result(), std::exception);
        EXPECT_EQ(started, std::vector<std::string>{"DialogCommand [Hm.] (vera)"});
        Leave(*again);
    }
}

}  // namespace

namespace {

// The coin view's store button opens the store's scene while the line keeps waiting.
TEST_F(GameplayFlowTest, TheCoinViewsStoreButtonOpensTheStoreWhileTheLineWaits) {
    loader->_shop = Kalvo::SceneField("Scenes/DemoUI.scene");  // any scene stands in for the store
    auto flow = MakeFlow("lines");
    auto play = Play(*flow);
    RunUntilStarted(1);
    RunSeconds(1);
    Tap("Stage/Coins/Store");
    Run(2);
    EXPECT_NE(Engine::Scenes().FindScene("Scenes/DemoUI.scene"), nullptr);
    EXPECT_FALSE(play.IsCompleted());
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
