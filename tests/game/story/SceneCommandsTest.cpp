/*
 * Runs the commands that load scenes, select and play timelines, hold the story for a minigame and
 * take a checkpoint. What matters in each case is when the command's task ends: at once, when the
 * scene, animation or game is done, or with an error or a cancellation. The tests therefore start
 * a task, run a few frames, look at the state halfway and only then await the task or read its
 * result. The objects a command looks for must be on the stage before it runs.
 */
#include "game/story/SceneCommands.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/ui/Text.h"
#include "game/cinematics/LoopTrackAsset.h"
#include "game/cinematics/TimelinesController.h"
#include "game/core/ApplicationRunner.h"
#include "tests/game/cinematics/CinematicsFixture.h"
#include "tests/game/story/CommandStage.h"

using namespace Kalvo::Model::Ink;
using Kalvo::Controller::ApplicationRunner;
using Kalvo::View::EPopupButtons;

namespace {

class SceneCommandsTest : public KalvoTest::CommandStage {
protected:
    static Engine::GameObject& Loading() { return Engine::GameObject::Find("UIRoot")->transform().Find("Loading")->gameObject(); }
};

TEST_F(SceneCommandsTest, ASceneLoadCoversThePairWithTheEpisodesNameAndCountsTheSceneOnce) {
    LoadSceneCommand command(TaggedText("docks_night"));
    auto run = command.ExecuteAsync({});
    // One frame in, the load is still under way: the cover is up, and the scene doesn't count as
    // entered until the task is done.
    Frames(1);
    ASSERT_TRUE(Loading().activeSelf());
    const std::string caption = Engine::GameObject::Find("UIRoot")->transform().Find("Loading/Info")->gameObject()
                                    .GetComponent<Engine::Text>()->text();
    EXPECT_EQ(caption, "Episode 1. Green Light");
    EXPECT_FALSE(User().HasEnteredScene("docks_night"));
    Await(std::move(run));
    EXPECT_EQ(Loader().scene3DAnimation().name(), "docks_night");
    EXPECT_EQ(Loader().scene3DEnvironment().name(), "docks_night_env");
    EXPECT_FALSE(Loading().activeSelf());
    EXPECT_TRUE(User().HasEnteredScene("docks_night"));
}

TEST_F(SceneCommandsTest, ATimelineIsSelectedAndItsSectionsPlayWithOrWithoutTheStoryWaiting) {
    Kalvo::Playables::LoopTrackAsset::Register();
    Engine::GameObject& root = Engine::GameObject::Create("Animation");
    root.SetTag("TimelineController");
    for (const char* name : {"tl_arrival", "tl_race"}) {
        Engine::GameObject& go = Engine::GameObject::Create(name, &root.transform());
        auto& director = go.AddComponent<Engine::PlayableDirector>();
        // Nothing plays by itself, so IsPlaying() further down can be credited to the animation
        // command.
        director.playOnAwake = false;
        // Both timelines get the same sections, so a section's name can't tell which of them is
        // active; the test compares controller pointers instead.
        director.SetTimeline(CinematicsTesting::Timeline({{"wave", 0, 1, false, false}, {"idle", 1, 2, true, false}}));
        go.AddComponent<Kalvo::Controller::LoopController>();
    }
    auto& timelines = root.AddComponent<Kalvo::Controller::TimelinesController>();
    auto* race = root.transform().Find("tl_race")->gameObject().GetComponent<Kalvo::Controller::LoopController>();

    auto select = TimelineCommand(TaggedText("tl_race")).ExecuteAsync({});
    // Selecting needs no frames: the task is complete when ExecuteAsync returns.
    ASSERT_TRUE(select.IsCompleted());
    select.Result();
    EXPECT_EQ(timelines.Active(), race);

    AnimationCommand waits(TaggedText("wave"));
    auto played = waits.ExecuteAsync({});
    // Without the "continue" tag the task lasts as long as the section, so it must still be
    // running in the middle of it. With the tag, below, the task is over at once and the section
    // plays on.
    Frames(30);
    EXPECT_FALSE(played.IsCompleted());
    EXPECT_TRUE(race->IsPlaying());
    Await(std::move(played));

    AnimationCommand goesOn(TaggedText("wave", {"continue"}));
    auto started = goesOn.ExecuteAsync({});
    ASSERT_TRUE(started.IsCompleted());
    started.Result();
    Frames(2);
    EXPECT_TRUE(race->IsPlaying());
}

TEST_F(SceneCommandsTest, AMinigameHoldsTheStoryUntilItIsOverOrTheFlowIsCancelled) {
    Engine::GameObject& root = Engine::GameObject::Create("Minigame");
    root.SetTag("Minigame");
    auto& game = root.AddComponent<KalvoTest::FixtureMinigame>();
    // Executed twice below, so a command must not keep anything from its first run that would
    // spoil the second.
    MinigameCommand command(TaggedText("cars"));

    auto run = command.ExecuteAsync({});
    Frames(5);
    EXPECT_EQ(game.runs, 1);
    EXPECT_FALSE(run.IsCompleted());
    game.Finish();
    Await(std::move(run));

    // A fresh minigame takes the place of the finished one. The frame after Destroy lets the
    // removal take effect, so that the second run finds the new component.
    auto& again = root.AddComponent<KalvoTest::FixtureMinigame>();
    Engine::Destroy(game);
    Frames(1);
    Engine::CancellationTokenSource flow;
    auto cancelled = command.ExecuteAsync(flow.Token());
    Frames(1);
    EXPECT_EQ(again.runs, 1);
    flow.Cancel();
    Frames(1);
    ASSERT_TRUE(cancelled.IsCompleted());
    // A cancelled game ends the task with an error, where a finished one ends it normally.
    EXPECT_THROW(cancelled.Result(), Engine::OperationCanceledError);
}

TEST_F(SceneCommandsTest, ACheckpointCostsOneCupAndWithoutCupsAsksUntilPaidOrGivenUp) {
    struct Case {
        const char* what;
        int cups;
        std::vector<const char*> answers;  // the popup's buttons, in order; a cup arrives before the last "Right"
        bool paid;
    };
    for (const Case& c : {Case{"a cup in hand", 2, {}, true}, Case{"a cup found on the second ask", 0, {"Right", "Right"}, true},
                          Case{"given up", 0, {"Left"}, false}}) {
        SCOPED_TRACE(c.what);
        // Removes the save of an earlier case, which would otherwise make Saved() true before this
        // one has paid.
        std::filesystem::remove(data.path() / "redline" / "episode.dt");
        ASSERT_FALSE(Saved(EType::Episode));
        // Spends whatever is there first, so that the case starts with exactly its own number of
        // cups. Adding 0 has to succeed too, since two of the cases start with none.
        const int spare = Await(User().GetCupsAsync());
        ASSERT_TRUE(Await(User().TrySpendCupsAsync(spare)));
        ASSERT_TRUE(Await(User().TryAddCupsAsync(c.cups)));
        // Fetched before the command runs and kept, because giving up cancels this very token.
        const Engine::CancellationToken flow = ApplicationRunner::AppToken();

        SaveCommand command(TaggedText("ep1"));
        auto run = command.ExecuteAsync(flow);
        Frames(2);
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_FALSE(run.IsCompleted());
            // With two answers, the first "Right" finds no cup and the popup asks again; the cup
            // added here lets the second one pay.
            if (i + 1 == c.answers.size() && c.paid) {
                ASSERT_TRUE(Await(User().TryAddCupsAsync(1)));
            }
            Press(Popups().NotEnoughCups(), c.answers[i]);
        }
        Await(std::move(run));
        EXPECT_FALSE(Popups().NotEnoughCups()->gameObject().activeSelf());
        EXPECT_EQ(Saved(EType::Episode), c.paid);
        // Paying takes one cup: 2 become 1, and the single cup found on the way leaves max(0, 1) -
        // 1 = 0.
        EXPECT_EQ(Await(User().GetCupsAsync()), c.paid ? std::max(c.cups, 1) - 1 : 0);
        // Giving up leaves the running flow; paying keeps it.
        EXPECT_EQ(flow.IsCancellationRequested(), !c.paid);
    }
}

TEST_F(SceneCommandsTest, MissingStageObjectsFailWithTheLocatorsMessage) {
    MinigameCommand command(TaggedText("cars"));
    auto run = command.ExecuteAsync({});
    // ExecuteAsync itself doesn't throw; the failed lookup is stored in the task and comes out of
    // Result(). The message is compared word for word, so a change to the locator's text has to be
    // made here too.
    Frames(1);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(KalvoTest::MessageOf([&] { run.Result(); }),
              "object locator did not found active objects with tag 'Minigame'");
}

}  // namespace
