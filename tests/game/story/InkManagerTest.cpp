/*
 * Plays whole stories through InkManager, pulling commands with MoveNext() and Current() and
 * answering choice points as a player would. The story moves on as it is pulled, so errors, log
 * lines and snapshots belong to the place reached so far, and a choice must be answered before the
 * next step. The restore tests take a snapshot from one host, apply it to a second one and compare
 * what that one plays. The stage record itself is shared through InkCommandFactory, not held by
 * each host.
 */
#include "game/story/InkManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "game/core/DevInfo.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/InkCommandFactory.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/story/StoryFixtures.h"

using Kalvo::Managers::InkManager;
using namespace Kalvo::Model::Ink;
using KalvoTest::Describe;
using KalvoTest::MessageOf;
using KalvoTest::StoryFixture;

namespace {

class InkManagerTest : public EngineTesting::EngineTest {
protected:
    // Every command up to the first choice point (answered with `answer`) and on to the end.
    static std::vector<std::string> Play(InkManager& ink, int answer) {
        // The answer must be given before the next MoveNext(), which throws while a choice is
        // open. Choices() holds pairs of runtime index and text, and Answer() takes the index, so
        // "answer" is a position in the list that is turned into its index. A position outside the
        // list makes at() throw.
        std::vector<std::string> out;
        auto commands = ink.GetEnumerator();
        while (commands.MoveNext()) {
            out.push_back(Describe(commands.Current()));
            if (auto* choice = dynamic_cast<ChoiceCommandBase*>(commands.Current().get()))
                choice->Answer(choice->Choices().at(static_cast<std::size_t>(answer)).first);
        }
        return out;
    }
};

TEST_F(InkManagerTest, HandsOutOneCommandPerLineWithTheQuestionInTheChoiceAndDropsTheFinalLine) {
    InkManager ink(StoryFixture("episode"));
    // The capture has to exist before the story is played, because the skipped line is logged
    // while commands are being pulled.
    Engine::ScopedLogCapture log;
    const std::vector<std::string> expected = {
        "LoadSceneCommand [garage_night] ()",
        "TimelineCommand [intro_tl] ()",
        "DialogCommand [Hello there.] (hero,smile)",
        "NarratorCommand [Two lines\nin one.] (narrator)",
        "AnimationCommand [wave] (continue)",
        "ChoiceCommand [Which way?] (mira,normal)",
        "DialogCommand [You went right.] (hero,smile)",
        "NarratorCommand [So it goes.] (narrator)",
    };
    // Answer 1 takes the second option, so the story goes right. The question shows up just once,
    // inside the ChoiceCommand, and not as a dialogue line of its own before it.
    EXPECT_EQ(Play(ink, 1), expected);
    EXPECT_TRUE(log.Contains("Ink empty line found, skipping"));
    EXPECT_FALSE(log.Contains("The last line."));
}

TEST_F(InkManagerTest, TheChoiceCommandListsTheOptionsByRuntimeIndexAndAnswersTheStory) {
    InkManager ink(StoryFixture("episode"));
    auto commands = ink.GetEnumerator();
    // The choice is the sixth command of this story, after the scene, timeline, dialogue, narrator
    // and animation commands.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(commands.MoveNext());
    auto* choice = dynamic_cast<ChoiceCommand*>(commands.Current().get());
    ASSERT_NE(choice, nullptr);
    const ChoiceList expected = {{0, "Left"}, {1, "Right"}};
    EXPECT_EQ(choice->Choices(), expected);
    EXPECT_EQ(choice->LastChoiceInkIndex(), 1);
    EXPECT_EQ(choice->Person().ToString(), "mira");
    // Index 0 is "Left", and the next command proves that the answer steered the story: the same
    // step after answer 1 says "You went right."
    choice->Answer(0);
    ASSERT_TRUE(commands.MoveNext());
    EXPECT_EQ(Describe(commands.Current()), "DialogCommand [You went left.] (hero,smile)");
}

TEST_F(InkManagerTest, AskingOnWithoutAnsweringTheChoiceFailsInsteadOfEndingTheStory) {
    InkManager ink(StoryFixture("episode"));
    auto commands = ink.GetEnumerator();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(commands.MoveNext());
    // If MoveNext() returned false here, a caller could not tell an unanswered choice from the end
    // of the story, so it throws.
    EXPECT_EQ(MessageOf([&] { commands.MoveNext(); }), "the story waits for an answer to its choice point");
}

TEST_F(InkManagerTest, WarmupCommandsOfARestoredStageComeFirstInTheirOrder) {
    InkManager ink(StoryFixture("noversion"));
    InkSnapshot snap;
    // The fields are filled in the reverse of the order expected below, so that order must come
    // from the host: scene, then timeline, then animation.
    snap.warmup.anim = TaggedText("wave", {"continue"});
    snap.warmup.tl = TaggedText("intro_tl");
    snap.warmup.scn = TaggedText("docks_night");
    // Applied before the enumerator is taken and pulled. The snapshot sets just the stage, so the
    // story's own line still follows the three rebuilt commands, and IsWarmupPhase is false by
    // then.
    ink.ApplySnapshot(snap);
    auto commands = ink.GetEnumerator();
    std::vector<std::pair<std::string, bool>> seen;
    while (commands.MoveNext()) seen.emplace_back(Describe(commands.Current()), ink.IsWarmupPhase);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"LoadSceneCommand [docks_night] ()", true},
        {"TimelineCommand [intro_tl] ()", true},
        {"AnimationCommand [wave] (continue)", true},
        {"NarratorCommand [Only a line.] (narrator)", false},
    };
    EXPECT_EQ(seen, expected);
    // The rebuilt stage is the current one, so a save taken now carries it again.
    EXPECT_EQ(InkCommandFactory::Warmup().scn.text(), "docks_night");
    EXPECT_EQ(InkCommandFactory::Warmup().anim.text(), "wave");
}

TEST_F(InkManagerTest, AMalformedLineFailsWhenTheSequenceReachesIt) {
    InkManager ink(StoryFixture("broken"));
    auto commands = ink.GetEnumerator();
    // Neither building the host nor the first step looks ahead to the malformed line; it throws at
    // the step that reaches it.
    ASSERT_TRUE(commands.MoveNext());
    EXPECT_EQ(MessageOf([&] { commands.MoveNext(); }), "Ink command '>>> episodeend' did not math the regex");
}

TEST_F(InkManagerTest, ReportsTheStoryVersionAndReadsAndWritesVariables) {
    {
        // The version is logged while the host is being built, so the capture comes first. The
        // block ends this capture and this host before the second pair is made.
        Engine::ScopedLogCapture log;
        InkManager ink(StoryFixture("episode"));
        EXPECT_TRUE(log.Contains("ink version: v1.4"));
        EXPECT_EQ(Kalvo::DevInfo::Lines().at("inkver"), "ink v1.4");
        EXPECT_EQ(ink.EpisodeName(), "ep_one");
        // The overload with an argument writes and the one without reads. Both work on the story
        // variable "episodename", which is why GetVariable() sees the new value.
        ink.EpisodeName("ep_two");
        EXPECT_EQ(ink.GetVariable("episodename").ToString(), "ep_two");
        EXPECT_TRUE(log.Contains("variable 'episodename' set to 'ep_two'"));
        EXPECT_EQ(MessageOf([&] { ink.GetVariable(""); }), "the string is empty");
    }
    Engine::ScopedLogCapture log;
    InkManager plain(StoryFixture("noversion"));
    EXPECT_TRUE(log.Contains("no ink version detected"));
}

TEST_F(InkManagerTest, AnEmptyStoryTextIsRefused) {
    EXPECT_EQ(MessageOf([] { InkManager ink(""); }), "the string is empty");
}

TEST_F(InkManagerTest, TheHostTakesTheInkSlotForItsLifetime) {
    {
        InkManager ink(StoryFixture("noversion"));
        EXPECT_EQ(Kalvo::Managers::Manager::Ink(), &ink);
    }
    // The slot must be empty once the host is destroyed; otherwise it would point to an object
    // that no longer exists.
    EXPECT_EQ(Kalvo::Managers::Manager::Ink(), nullptr);
}

}  // namespace

namespace {

// The shipped story, in every language, plays to its end through the factory whichever way it is
// answered: each of its lines builds a command.
TEST_F(InkManagerTest, TheShippedStoryBuildsACommandForEveryLine) {
    for (const char* lang : {"en", "ru"}) {
        // 0 takes the first option at each choice and -1 the last, which makes four runs with the
        // two languages. Options in between are not visited.
        for (int answer : {0, -1}) {
            SCOPED_TRACE(std::string(lang) + " answer " + std::to_string(answer));
            InkManager ink(KalvoTest::ReadText(std::string(KALVO_DEFAULT_CONTENT_DIR) + "/Catalog/story/redline." + lang + ".json"));
            auto commands = ink.GetEnumerator();
            int lines = 0;
            bool ended = false;
            // The bound stops a story that loops back on itself. Reaching it leaves "ended" false,
            // and the check after the loop fails.
            while (lines < 5000) {
                // Starts as false so that a throwing MoveNext(), recorded as a failure by the
                // macro, also leaves the loop instead of asking the same line again.
                bool more = false;
                EXPECT_NO_THROW(more = commands.MoveNext());
                if (!more) {
                    ended = true;
                    break;
                }
                ++lines;
                if (auto* choice = dynamic_cast<ChoiceCommandBase*>(commands.Current().get()))
                    choice->Answer(answer == 0 ? choice->Choices().front().first : choice->Choices().back().first);
            }
            EXPECT_TRUE(ended);
        }
    }
}

}  // namespace

namespace {

std::string CompatStory(const std::string& name) {
    return Engine::ReadFile(std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/compat/" + name + ".json");
}

// A restore point saved by an older build of the story, at a stitch the new build renamed: the
// story plays on from the start of the knot around it, as kalvo-save compat says it would.
TEST_F(InkManagerTest, ARestoredPositionTheNewBuildLostMovesToTheStartOfTheKnotAroundIt) {
    InkManager old(CompatStory("old"));
    auto commands = old.GetEnumerator();
    // The loop ends either at the wanted line or at the end of the story; the assertion after it
    // tells the two apart.
    std::string line;
    while (line != "NarratorCommand [Road one.] (narrator)" && commands.MoveNext()) line = Describe(commands.Current());
    ASSERT_EQ(line, "NarratorCommand [Road one.] (narrator)");
    const auto snap = old.TakeSnapshot();

    InkManager now(CompatStory("new"));
    Engine::ScopedLogCapture log;
    now.ApplySnapshot(snap);
    // The first name is the knot and stitch that was saved, the second the knot that takes its
    // place.
    EXPECT_TRUE(log.Contains("'ep2.road' at"));
    EXPECT_TRUE(log.Contains("moves to 'ep2'"));
    // Starting the knot over costs a repetition: "Road one." was already reached in the old story
    // and comes again, after a line the new one has in front of it.
    const std::vector<std::string> expected = {"NarratorCommand [Road starts here now.] (narrator)",
                                               "NarratorCommand [Road one.] (narrator)"};
    // The size is tested before MoveNext(), so playing stops after two commands and the rest of
    // the story is not pulled.
    std::vector<std::string> played;
    auto on = now.GetEnumerator();
    while (played.size() < expected.size() && on.MoveNext()) played.push_back(Describe(on.Current()));
    EXPECT_EQ(played, expected);
}

// A restore point of this very build keeps its place exactly.
TEST_F(InkManagerTest, ARestoredPositionTheBuildStillHasStaysWhereItWas) {
    InkManager ink(CompatStory("new"));
    auto commands = ink.GetEnumerator();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(commands.MoveNext());
    const auto snap = ink.TakeSnapshot();
    // This host has not moved before ApplySnapshot(), so its first command shows where the
    // snapshot put it.
    InkManager again(CompatStory("new"));
    Engine::ScopedLogCapture log;
    again.ApplySnapshot(snap);
    EXPECT_FALSE(log.Contains("moves to"));
    auto on = again.GetEnumerator();
    ASSERT_TRUE(on.MoveNext());
    EXPECT_EQ(Describe(on.Current()), "NarratorCommand [Garage one.] (narrator)");
}

}  // namespace

namespace {

// The debug console's jump: the story goes on from the knot's start at the next line, and the
// option shown before it answers nothing rather than choosing in the new place.
TEST_F(InkManagerTest, AJumpGoesOnFromTheKnotAndVoidsTheOptionShownBeforeIt) {
    InkManager ink(Engine::ReadFile(std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/replay/dice.json"));
    auto commands = ink.GetEnumerator();
    // Stays null until a command turns out to be a choice. It does not own the command, so the
    // enumerator must not move on while it is in use; both jumps and the late answer below come
    // before the next MoveNext().
    ChoiceCommandBase* choice = nullptr;
    while (!choice && commands.MoveNext()) choice = dynamic_cast<ChoiceCommandBase*>(commands.Current().get());
    ASSERT_NE(choice, nullptr);
    // A name the story lacks throws, and the same host can still jump to a valid knot afterwards.
    EXPECT_EQ(MessageOf([&] { ink.JumpTo("ep2"); }), "the story has no knot or stitch 'ep2'");
    ink.JumpTo("ep1");
    // Answers the choice that was open before the jump. It must neither throw nor steer the story,
    // and the next command shows that the knot's own line comes up.
    choice->Answer(choice->Choices().at(0).first);
    ASSERT_TRUE(commands.MoveNext());
    // rfind() with position 0 can match just at the beginning, so a result of 0 means "starts
    // with". What follows the prefix is the throw itself, so it is left out of the comparison.
    EXPECT_EQ(Describe(commands.Current()).rfind("NarratorCommand [The dice show ", 0), 0u) << Describe(commands.Current());
}

}  // namespace
