/*
 * Puts plain, timed, premium and gesture choices on the dialog screen and checks which index the
 * story gets back. Each test starts a command, lets the panel appear, then taps an item or lets
 * the timer run out, and reads the answer that the recorded callback stored. The list positions
 * are 0, 1 and 2 but the runtime indices are 3, 5 and 8, so a command that answered with a
 * position would fail. The last test shows that an open card turns a choice into an error.
 */
#include "game/story/ChoiceCommands.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Errors.h"
#include "game/flow/ObjectLocator.h"
#include "game/persons/CameraPersonFocus.h"
#include "game/story/PersonCommands.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::Model::Ink;
using Kalvo::Controller::CameraPersonFocus;
using Kalvo::View::DialogSystem::DialogChoiceItem;
using Kalvo::View::DialogSystem::InkChoicePanel;

namespace {

// The choice commands on the game screen; the story's answers are recorded.
class ChoiceCommandsTest : public KalvoTest::DialogScreen {
protected:
    ChoiceCommandsTest() {
        Engine::GameObject& cameras = Engine::GameObject::Create("Cameras");
        cameras.SetTag("CameraRoot");
        camera = &cameras.AddComponent<CameraPersonFocus>();
    }
    // The flag is static and outlives the fixture, so it is cleared here even when a test stops at
    // a failed assertion. Otherwise the next test would start in card mode.
    ~ChoiceCommandsTest() override { EroCardCommand::IsCardVisible = false; }

    // The callback captures the fixture and keeps just the latest index; a second call would
    // overwrite the first unnoticed.
    ChoiceCallback Record() {
        return [this](int index) { answered = index; };
    }
    // Taps through the item's rectangle on the screen instead of calling the item, so the item has
    // to be laid out and visible first. The one step afterwards lets the tap be handled.
    void TapItem(const DialogChoiceItem& item) {
        KalvoTest::InjectTap(*frontEnd, item.gameObject().GetComponent<Engine::RectTransform>()->screenRect());
        Run(1);
    }

    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
    CameraPersonFocus* camera = nullptr;
    // Empty means that the story got no answer, which an int starting at 0 could not tell from a
    // real index.
    std::optional<int> answered;
    // Runtime indices that differ from the list positions.
    const ChoiceList options{{3, "Race him"}, {5, "Walk away"}, {8, "Buy her the red dress"}};
};

TEST_F(ChoiceCommandsTest, AChoiceShowsTheAddressedPersonAndGivesTheStoryThePickedRuntimeIndex) {
    ChoiceCommand command(TaggedText("Well?", {"mira", "smile"}), options, Record());
    auto run = command.ExecuteAsync({});
    RunSeconds(1);
    EXPECT_TRUE(panels->Persons()->gameObject().activeSelf());
    EXPECT_GT(camera->Target(), 0);  // turned right, towards a person who is not the hero
    InkChoicePanel& panel = *panels->Choice();
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.PremiumItem(), nullptr);
    // Position 1 is "Walk away", whose runtime index is 5. The time that follows covers the hiding
    // of the panel, after which the person is gone and the camera target is back at 0.
    TapItem(*panel.Items()[1]);
    RunSeconds(1.5f);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    EXPECT_EQ(answered, 5);
    EXPECT_FALSE(panels->Persons()->gameObject().activeSelf());
    EXPECT_EQ(camera->Target(), 0);
}

// With a timer of 1.5 seconds the choice is still open after one second and over after two. Nobody
// taps, so the answer is 8, the index of the last option.
TEST_F(ChoiceCommandsTest, ATimedChoiceLeftAloneAnswersTheLastOptionsRuntimeIndex) {
    struct Case {
        const char* what;
        // The command and the panel come from functions so that one loop can serve both kinds:
        // each case builds its own command around a new callback, and the panel is looked up when
        // it is needed.
        std::function<std::unique_ptr<ChoiceCommandBase>(ChoiceCallback)> make;
        std::function<InkChoicePanel*()> panel;
    };
    const Case cases[] = {
        {"choice", [&](ChoiceCallback cb) { return std::make_unique<ChoiceCommand>(TaggedText("Now!", {"hero", "normal", "timer:1.5"}), options, cb); },
         [&] { return panels->Choice(); }},
        {"quick-time", [&](ChoiceCallback cb) { return std::make_unique<ChoiceQTECommand>(TaggedText("Brake!", {"qte", "timer:1.5"}), options, cb); },
         [&] { return panels->QTE(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases expect 8, so an answer left over from the first would let the second pass
        // without answering.
        answered.reset();
        auto command = c.make(Record());
        auto run = command->ExecuteAsync({});
        RunSeconds(1);
        EXPECT_TRUE(c.panel()->Timer()->gameObject().activeSelf());
        EXPECT_FALSE(run.IsCompleted());
        RunSeconds(1);
        ASSERT_TRUE(run.IsCompleted());
        run.Result();
        EXPECT_EQ(answered, 8);
        EXPECT_FALSE(c.panel()->gameObject().activeSelf());
    }
}

TEST_F(ChoiceCommandsTest, APremiumOptionIsPricedFromTheCatalogAndPaidInCoins) {
    // The balance has to cover the price before the choice opens: 200 coins less the 120 for the
    // dress leave 80. The tag carries just the item's key, and the price comes from elsewhere.
    ASSERT_TRUE(Await(User().TryAddCoinsAsync(200)));
    ChoiceCommand command(TaggedText("What now?", {"vera", "normal", "prem:dress_red"}), options, Record());
    auto run = command.ExecuteAsync({});
    RunSeconds(1);
    DialogChoiceItem* prem = panels->Choice()->PremiumItem();
    ASSERT_TRUE(prem);
    EXPECT_EQ(prem->Price(), 120);
    TapItem(*prem);
    RunSeconds(1.5f);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
    EXPECT_EQ(answered, 8);
    EXPECT_EQ(Await(User().GetCoinsAsync()), 80);
}

TEST_F(ChoiceCommandsTest, AGestureChoiceAnswersTheGesturesOptionOrOnTimeOutTheLastAndHidesItsPanel) {
    struct Case {
        const char* gesture;
        bool tap;
        int answer;
    };
    // The first case taps half a second in, well before the two-second timer, and gets the first
    // option, 3. The second does nothing for 3.5 seconds, so the time-out picks the last option,
    // 8.
    for (const Case c : {Case{"tap", true, 3}, Case{"both", false, 8}}) {
        SCOPED_TRACE(c.gesture);
        answered.reset();
        // The tap gesture is given two options and the other gesture all three.
        const ChoiceList list = c.tap ? ChoiceList{{3, "Grab the wheel"}, {8, "Freeze"}} : options;
        ChoiceGestureCommand command(TaggedText("Now!", {std::string("gesture:") + c.gesture, "timer:2"}), list, Record());
        auto run = command.ExecuteAsync({});
        RunSeconds(0.5f);
        ASSERT_TRUE(panels->Gesture()->gameObject().activeSelf());
        if (c.tap) Tap("Stage/DialogPanels/Gesture/Tap/Button");
        RunSeconds(3);
        ASSERT_TRUE(run.IsCompleted());
        run.Result();
        EXPECT_EQ(answered, c.answer);
        EXPECT_FALSE(panels->Gesture()->gameObject().activeSelf());
    }
}

TEST_F(ChoiceCommandsTest, NoChoiceIsOfferedWhileACardIsOpen) {
    // Set before the command starts, since the command is refused within the first step. The error
    // is kept in the task and surfaces at Result(), so FAIL() is reached only if nothing was
    // thrown.
    EroCardCommand::IsCardVisible = true;
    ChoiceCommand command(TaggedText("Stay?", {"vera", "normal"}), options, Record());
    auto run = command.ExecuteAsync({});
    Run(1);
    ASSERT_TRUE(run.IsCompleted());
    try {
        run.Result();
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "no choices in ero-card mode");
    }
    EXPECT_FALSE(answered);
}

}  // namespace
