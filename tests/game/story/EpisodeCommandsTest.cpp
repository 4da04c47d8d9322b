/*
 * Ends episodes and arms adverts on the command stage, without the dialog screen. An episode end
 * takes three numbers, here the episode, the season and whether the story goes on; it hides the
 * menu, shows a popup and waits for a button. The button and the third number together decide
 * whether the run continues, whether the end popup follows and whether progress is saved past the
 * end. The tests hold the application's token from before the command, because its cancellation is
 * how they see that the run is over.
 */
#include "game/story/TitleCommands.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/ApplicationRunner.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/economy/AdsManager.h"
#include "game/economy/RewardManager.h"
#include "game/story/SceneCommands.h"
#include "tests/game/story/CommandStage.h"

using namespace Kalvo::Model::Ink;
using Kalvo::Controller::ApplicationRunner;

namespace {

// Adds the menu panel and the reward manager to the stage. The base class constructor has already
// loaded the UI, so the menu object can be found here.
class EpisodeCommandsTest : public KalvoTest::CommandStage {
protected:
    EpisodeCommandsTest() {
        menu = &Engine::GameObject::Find("UIRoot")->transform().Find("Menu")->gameObject();
        menu->AddComponent<Kalvo::View::DialogSystem::GameMenuPanel>();
    }
    // Without the carriage returns the table's line ends leave in its multi-line texts.
    static std::string Label() {
        std::string text = Engine::GameObject::Find("UIRoot")->transform().Find("EndEpisode/Label")->gameObject()
                               .GetComponent<Engine::Text>()->text();
        std::erase(text, '\r');
        return text;
    }

    std::unique_ptr<Kalvo::Managers::RewardManager> rewards = std::make_unique<Kalvo::Managers::RewardManager>();
    Engine::GameObject* menu = nullptr;
};

TEST_F(EpisodeCommandsTest, TheFirstEndOfAnEpisodePaysTheChapterRewardAndAReplayPaysNothing) {
    struct Case {
        const char* what;
        const char* argument;
        const char* text;
        int coins;
    };
    // The coins are the balance after each case, not the payment. Both cases share one user, so
    // the replay still finds the 60 coins of the first end and adds nothing. They also have to run
    // in this order.
    const Case cases[] = {
        {"first end", "3,1,1", "Episode 3 of season 1 is over.\nReputation: 4\nReward: 60 coins", 60},
        {"replay", "3,1,1", "Episode 3 of season 1 is over.\nReputation: 4", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::CancellationToken flow = ApplicationRunner::AppToken();
        EpisodeEndCommand command(TaggedText(c.argument));
        auto run = command.ExecuteAsync(flow);
        Frames(5);
        // The popup, the hidden menu and the payment are all checked before a button is pressed:
        // the reward does not wait for the player.
        EXPECT_EQ(Label(), c.text);
        EXPECT_FALSE(menu->activeSelf());
        EXPECT_EQ(Await(User().GetCoinsAsync()), c.coins);
        Press(Popups().EndEpisode(), "Right");
        Await(std::move(run));
        EXPECT_TRUE(menu->activeSelf());
        EXPECT_FALSE(Popups().End()->gameObject().activeSelf());
        // The story goes on with the next episode in the same run.
        EXPECT_FALSE(flow.IsCancellationRequested());
        EXPECT_TRUE(command.WillPostSaveProgress());
    }
}

TEST_F(EpisodeCommandsTest, TheLastEpisodeShowsTheEndAndLeavingEitherPopupEndsTheRun) {
    struct Case {
        const char* argument;
        const char* button;
        bool endShown;
    };
    // The last number says whether the story goes on. With "4,1,0", Close leads to the end popup
    // while Left skips it; with "4,1,1", Left leaves for the menu although another episode
    // follows.
    for (const Case& c : {Case{"4,1,0", "Close", true}, Case{"4,1,0", "Left", false}, Case{"4,1,1", "Left", false}}) {
        SCOPED_TRACE(std::string(c.argument) + " " + c.button);
        // Fetched anew for each case, since the case before it cancelled its own token.
        const Engine::CancellationToken flow = ApplicationRunner::AppToken();
        EpisodeEndCommand command(TaggedText(c.argument));
        auto run = command.ExecuteAsync(flow);
        Frames(5);
        // The right button is offered only when the story goes on.
        EXPECT_EQ(Popups().EndEpisode()->gameObject().transform().Find("Right")->gameObject().activeSelf(),
                  std::string(c.argument).ends_with("1"));
        Popups().EndEpisode()->gameObject().transform().Find(c.button)->gameObject().GetComponent<Engine::Button>()->Press();
        Frames(30);
        EXPECT_EQ(Popups().End()->gameObject().activeSelf(), c.endShown);
        // The run outlasts the first popup: its token is still live while the end popup is open,
        // and is cancelled once that one is closed too.
        if (c.endShown) {
            EXPECT_FALSE(flow.IsCancellationRequested());
            Press(Popups().End(), "Close");
        }
        Await(std::move(run));
        EXPECT_TRUE(flow.IsCancellationRequested());
        EXPECT_TRUE(menu->activeSelf());
        // Leaving for the menu where the story goes on saves past the end: the next play starts
        // the next episode. After the last one, the next play shows the end again.
        EXPECT_EQ(command.WillPostSaveProgress(), std::string(c.argument).ends_with("1"));
    }
}

TEST_F(EpisodeCommandsTest, AMalformedArgumentOrReputationFailsBeforeAnythingIsShown) {
    // One argument has too few numbers and the other a letter in place of one. Both give a task
    // that has already failed instead of throwing at the call.
    for (const char* argument : {"3,1", "3,x,1"}) {
        SCOPED_TRACE(argument);
        auto run = EpisodeEndCommand(TaggedText(argument)).ExecuteAsync({});
        ASSERT_TRUE(run.IsFaulted());
        EXPECT_FALSE(Popups().EndEpisode()->gameObject().activeSelf());
    }
    // The argument is well formed this time, so the failure comes from the story variable, which
    // holds text. The balance of 0 shows that no reward was paid before the variable was read.
    ink->SetVariable("reputation", ::Ink::Value::String("high"));
    auto run = EpisodeEndCommand(TaggedText("3,1,1")).ExecuteAsync({});
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(KalvoTest::MessageOf([&] { run.Result(); }), "story variable 'reputation' is not an integer");
    EXPECT_EQ(Await(User().GetCoinsAsync()), 0);
}

TEST_F(EpisodeCommandsTest, TheAdvertDiceArmOneInterstitialAttemptOnTheNextSceneLoads) {
    // The commands are not handed this manager but still change its dice, so it is created before
    // the first of them and lives through the whole loop.
    Kalvo::Managers::AdsManager ads(Kalvo::Managers::AdsManager::Settings::Default());
    struct Case {
        // The dice value is the number of loads the advert is spread over, and -1 means disarmed.
        // In afterLoad, -2 is no dice value but marks the case whose outcome depends on chance.
        const char* argument;
        int armed;
        int afterLoad;
    };
    // Armed with one load, the next load draws the advert for sure and disarms.
    for (const Case& c : {Case{"BEGIN:1", 1, -1}, Case{"begin 5", 5, -2}, Case{"end", -1, -1}}) {
        SCOPED_TRACE(c.argument);
        Await(AdsCommand(TaggedText(c.argument)).ExecuteAsync({}));
        EXPECT_EQ(ads.RandomAdDice(), c.armed);
        Await(LoadSceneCommand(TaggedText("docks_night")).ExecuteAsync({}));
        if (c.afterLoad == -2) {
            // One draw of five: either it hit and disarmed, or four loads are left.
            EXPECT_TRUE(ads.RandomAdDice() == -1 || ads.RandomAdDice() == 4) << ads.RandomAdDice();
        } else {
            EXPECT_EQ(ads.RandomAdDice(), c.afterLoad);
        }
    }
}

}  // namespace
