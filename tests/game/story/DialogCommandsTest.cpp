/*
 * Plays the lines of a fixture story on the dialog screen and checks who is shown, on which side
 * and for how long. The commands come from one enumerator, and each has to finish before the next
 * starts: start it, let the line appear, click, let it hide. Card mode sends the same lines to the
 * card instead. Titles need no click and are built directly from tags, so those tests leave the
 * story where it is.
 */
#include "game/story/DialogCommands.h"

#include <gtest/gtest.h>

#include "game/core/ApplicationRunner.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/UILocalizationManager.h"
#include "game/story/InkManager.h"
#include "game/story/PersonCommands.h"
#include "game/story/TitleCommands.h"
#include "tests/game/dialog/DialogScreen.h"
#include "tests/game/story/StoryFixtures.h"

using namespace Kalvo::Model::Ink;
using Kalvo::View::DialogSystem::DialogBubbleUIController;

namespace {

// The dialog screen with the story's commands running on it, one at a time, as the gameplay loop does.
class DialogCommandsTest : public KalvoTest::DialogScreen {
protected:
    // The enumerator is made from the story host, so ink has to be declared before commands.
    // Members are built in the order of their declaration and destroyed in reverse, which keeps
    // the host alive as long as its enumerator.
    DialogCommandsTest() : ink(KalvoTest::StoryFixture("lines")), commands(ink.GetEnumerator()) {}
    ~DialogCommandsTest() override { EroCardCommand::IsCardVisible = false; }

    // Starts the next story command and lets its line appear.
    Engine::Task<> Start() {
        // Each call moves the story on by one command, so a test meets the lines strictly in story
        // order and cannot go back to one.
        EXPECT_TRUE(commands.MoveNext());
        auto task = commands.Current()->ExecuteAsync({});
        RunSeconds(1);
        return task;
    }
    // Stands in for the player's tap on the current command. The cast is to a reference, so a
    // command that cannot be clicked throws std::bad_cast instead of being passed over.
    void Click() { dynamic_cast<Kalvo::Model::Ink::IAutoclick&>(*commands.Current()).DoClick(); }
    // A null bubble ends this helper before it is dereferenced, but the calling test carries on.
    static void ExpectLine(DialogBubbleUIController* bubble, const char* caption, const char* message) {
        ASSERT_TRUE(bubble);
        EXPECT_TRUE(bubble->gameObject().activeInHierarchy());
        EXPECT_EQ(bubble->Caption()->text(), caption);
        EXPECT_EQ(bubble->Message()->text(), message);
    }

    Kalvo::Managers::ObjectLocator locator;
    Kalvo::Managers::UILocalizationManager localization;
    Kalvo::Managers::InkManager ink;
    Kalvo::Managers::InkManager::Enumerator commands;
};

TEST_F(DialogCommandsTest, EachLineShowsItsSpeakerOnTheirSideAndWaitsForTheTap) {
    struct Line {
        const char* caption;  // nullptr: narration
        const char* text;
        bool hero, bust, dark;
        const char* emotion;  // "" the default face
    };
    // The rows must follow the order of the fixture story, because the loop pairs each one with
    // the next command. The two lines of Vera belong together: the second has no bust and no
    // emotion of its own, and shows what is carried over from the first.
    const Line lines[] = {
        {"Vera", "Sasha, pick up.", false, true, false, "fear"},
        {"Vera", "Still me.", false, false, false, ""},
        {"Sasha", "Nobody races the bridge at midnight.", true, false, false, "smile"},
        {nullptr, "The pier is empty.", false, false, false, ""},
        {"Stranger", "A voice from the dark.", false, false, true, "serious"},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text);
        auto task = Start();
        EXPECT_FALSE(task.IsCompleted());
        if (l.caption) {
            auto& command = dynamic_cast<DialogCommand&>(*commands.Current());
            const auto& state = *command.State();
            // The hero speaks from the first dialog panel with the person on the left, and
            // everybody else from the second with the person on the right.
            auto* panel = l.hero ? panels->Dialog1() : panels->Dialog2();
            ExpectLine(panel->Active(), l.caption, l.text);
            EXPECT_EQ(panels->Persons()->ActivePanel(), l.hero ? panels->Persons()->LeftPanel() : panels->Persons()->RightPanel());
            EXPECT_TRUE(panels->Persons()->gameObject().activeInHierarchy());
            EXPECT_EQ(state.IsMasked, l.bust);
            EXPECT_EQ(state.IsDark, l.dark);
            // The bust icon outlives the bust: the line after it still carries the call icon.
            if (command.Person() == SHash("vera")) {
                EXPECT_EQ(state.Icon, Kalvo::Model::EPersonBustIcon::Call);
            }
            // An empty string in the table stands for SHash::None and is not hashed itself.
            EXPECT_EQ(state.GetEmotionHash(), *l.emotion ? SHash(l.emotion) : SHash::None);
            // The bust line uses the bust bubble, the next line of the same speaker the normal one.
            EXPECT_EQ(panel->Active()->gameObject().name(), l.bust ? "BustBubble" : "Bubble");
        } else {
            ExpectLine(panels->Narator()->Bubble(), "", l.text);
            EXPECT_FALSE(panels->Persons()->gameObject().activeSelf());
        }
        // The task was still open a second after the line appeared, so it is the click that ends
        // it. The next second leaves time for hiding, and the panels must be gone before the
        // following line starts.
        Click();
        RunSeconds(1);
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
        EXPECT_FALSE(panels->Persons()->gameObject().activeSelf());
        if (!l.caption) {
            EXPECT_FALSE(panels->Narator()->gameObject().activeSelf());
        }
    }
}

// The tags name a person but no emotion. The failure sits in the task until Result() rethrows it,
// and its message quotes both the text and the tags.
TEST_F(DialogCommandsTest, ALineWithoutAnEmotionFailsBeforeAnythingIsShown) {
    DialogCommand command(TaggedText("Hm.", {"vera"}));
    auto task = command.ExecuteAsync({});
    RunSeconds(0.5f);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(KalvoTest::MessageOf([&] { task.Result(); }), "Person emotionsID missing in text 'Hm.' [vera]");
    EXPECT_FALSE(panels->Persons()->gameObject().activeSelf());
    EXPECT_FALSE(panels->Dialog2()->gameObject().activeSelf());
}

TEST_F(DialogCommandsTest, WhileTheCardIsOpenLinesGoToTheCardWithoutAName) {
    // The flag and the panel are separate, so both are set by hand. No card command runs here to
    // do it.
    EroCardCommand::IsCardVisible = true;
    panels->EroCard()->Show();
    auto* text = Object("Stage/DialogPanels/EroCard/TextBox/Text").GetComponent<Engine::Text>();
    // These are the first two lines of the story again, from a new enumerator. The first would use
    // a bust outside card mode, yet here both end up as plain text on the card and still wait for
    // a click.
    for (const char* line : {"Sasha, pick up.", "Still me."}) {
        auto task = Start();
        EXPECT_EQ(text->text(), line);
        EXPECT_FALSE(panels->Persons()->gameObject().activeSelf());
        EXPECT_FALSE(panels->Dialog2()->gameObject().activeSelf());
        EXPECT_FALSE(task.IsCompleted());
        Click();
        RunSeconds(1);
        EXPECT_TRUE(task.IsCompleted());
    }
}

TEST_F(DialogCommandsTest, ATitleStaysThreeSecondsOnItsPanel) {
    struct Case {
        std::vector<std::string> tags;
        std::string panel;
        bool waits;
    };
    // One second in, the title is up in each case, but with "continue" the task is already
    // complete and the panel stays behind on its own. At four seconds the three-second stay is
    // over and the panel is hidden either way.
    for (const Case& c : {Case{{"title"}, "Title", true}, Case{{"title:cinematic"}, "CinematicTitle", true},
                          Case{{"title", "continue"}, "Title", false}}) {
        SCOPED_TRACE(c.tags.back());
        InkTitleCommand command(TaggedText("Episode 1", c.tags));
        auto task = command.ExecuteAsync({});
        RunSeconds(1);
        auto& panel = Object("Stage/DialogPanels/" + c.panel);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(task.IsCompleted(), !c.waits);
        RunSeconds(3);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST_F(DialogCommandsTest, InFastModeATitleWithoutContinueStaysOnlyForItsShowAndHide) {
    Kalvo::Controller::ApplicationRunner::BeginFastmode();
    InkTitleCommand command(TaggedText("Episode 2", {"title"}));
    auto task = command.ExecuteAsync({});
    // Its show and hide alone take about a second; the three seconds between them shrink to 10 ms.
    RunSeconds(2);
    // Read while fast mode is still on. Two seconds are less than the normal three-second stay, so
    // a title that ignored the mode would not be done yet.
    const bool done = task.IsCompleted();
    Kalvo::Controller::ApplicationRunner::EndFastmode();
    EXPECT_TRUE(done);
    EXPECT_FALSE(Object("Stage/DialogPanels/Title").activeSelf());
}

}  // namespace
