// Reading the story's lines: letters appearing at the reading speed, auto-advance, and skipping
// lines read in an earlier play, on the dialog screen with the story's commands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Keys.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/dialog/BubbleLine.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/ReadingSettings.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persons/CameraPersonFocus.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/DialogCommands.h"
#include "game/story/InkManager.h"
#include "tests/game/dialog/DialogScreen.h"
#include "tests/game/story/StoryFixtures.h"

using namespace Kalvo::Model::Ink;
using Kalvo::View::DialogSystem::Reading;

namespace {

// A dialog screen with a story of its own. The enumerator walks the fixture "lines" and each Start
// takes the next command from it, so what a test sees depends on how many lines it has read
// before. In order, the first four are two lines of Vera's, one of Sasha's and a narration. Tests
// change the reading behaviour through `reading`, which refers to the object returned by
// Reading::Now() and is not a copy.
class ReadingTest : public KalvoTest::DialogScreen {
protected:
    ReadingTest() { Restart(); }

    // A new play of the story from its first line.
    void Restart() {
        // The enumerator goes first, because it came from the manager that the next statement
        // replaces.
        commands.reset();
        ink = std::make_unique<Kalvo::Managers::InkManager>(KalvoTest::StoryFixture("lines"));
        commands.emplace(ink->GetEnumerator());
    }
    // Moves to the next command and runs it for one second, so a line has already been up for that
    // long when the caller gets its task. The command stays current in the enumerator, where Click
    // finds it.
    Engine::Task<> Start() {
        EXPECT_TRUE(commands->MoveNext());
        auto task = commands->Current()->ExecuteAsync({});
        RunSeconds(1);
        return task;
    }
    // Casting to a reference throws std::bad_cast if the current command can't be clicked, so a
    // test that has lost its place in the story fails here instead of clicking nothing.
    void Click() { dynamic_cast<IAutoclick&>(*commands->Current()).DoClick(); }
    Engine::Text& Message() { return *panels->Dialog2()->Active()->Message(); }
    // Lets a line go with as many taps as it takes; false when it did not go.
    bool Finish(Engine::Task<>& line, int taps = 1) {
        for (int i = 0; i < taps; ++i) {
            Click();
            RunSeconds(1);
        }
        return line.IsCompleted();
    }

    Kalvo::Managers::ObjectLocator locator;
    Kalvo::Managers::UILocalizationManager localization;
    // Declared before the enumerator, so that on destruction the enumerator goes first and the
    // manager it came from goes after it.
    std::unique_ptr<Kalvo::Managers::InkManager> ink;
    std::optional<Kalvo::Managers::InkManager::Enumerator> commands;
    Reading& reading = Reading::Now();
};

TEST_F(ReadingTest, LettersAppearAtTheSpeedAndTheFirstTapShowsTheRestTheSecondGoesOn) {
    reading.settings.textSpeed = 5;  // "Sasha, pick up." takes three seconds
    auto line = Start();
    // The line has 15 characters and gets 5 a second, so after Start's one second part of it is
    // still hidden. Requiring 0 or more also rules out -1, which stands for the whole text and
    // would slip through the less-than check.
    const int shown = Message().visibleCharacters();
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, Message().characterCount());
    RunSeconds(0.5f);
    EXPECT_GT(Message().visibleCharacters(), shown);
    // The first tap only completes the text, so the task must still be running; the second tap
    // ends it.
    EXPECT_FALSE(Finish(line));
    EXPECT_EQ(Message().visibleCharacters(), -1);  // all of it
    EXPECT_TRUE(Finish(line));

    // Left alone, a line shows whole and waits.
    auto next = Start();
    // "Still me." has 9 characters, less than two seconds at this speed. Six seconds in all, with
    // Start's one, leave it whole but still waiting for a tap.
    RunSeconds(5);
    EXPECT_EQ(Message().visibleCharacters(), -1);
    EXPECT_FALSE(next.IsCompleted());
    EXPECT_TRUE(Finish(next));

    reading.textAtOnce = true;  // the terminal
    auto third = Start();
    // Sasha's line appears in the other panel. Its 36 characters would need about seven seconds at
    // speed 5, so being whole after one second is the work of textAtOnce.
    EXPECT_EQ(panels->Dialog1()->Active()->Message()->visibleCharacters(), -1);
    EXPECT_TRUE(Finish(third));
}

TEST_F(ReadingTest, AutoAdvanceWaitsLongerForLongerLinesAndNeverAnswersAChoice) {
    using Kalvo::View::DialogSystem::AutoAdvanceSeconds;
    EXPECT_LT(AutoAdvanceSeconds(10), AutoAdvanceSeconds(100));
    reading.settings.autoAdvance = true;
    auto line = Start();  // shown for a second of its wait
    // 15 is the length of the first line. Counting Start's second, the line has now been up for
    // its wait less half a second, and after the next run for its wait plus one second, so the two
    // checks enclose the moment of advance.
    RunSeconds(AutoAdvanceSeconds(15) - 1.5f);
    EXPECT_FALSE(line.IsCompleted());
    RunSeconds(1.5f);
    EXPECT_TRUE(line.IsCompleted());

    Engine::GameObject::Create("Cameras").SetTag("CameraRoot");
    std::optional<int> answered;
    ChoiceCommand choice(TaggedText("Well?", {"mira", "smile"}), {{3, "Race him"}, {5, "Walk away"}},
                         [&](int index) { answered = index; });
    auto run = choice.ExecuteAsync({});
    // Auto-advance is still on during this minute, and the choice has no timer tag that could end
    // it either.
    RunSeconds(60);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_FALSE(answered);
}

TEST_F(ReadingTest, TimedChoicesGetTwiceTheTimeOrNoCountdownWhenThePlayerAsks) {
    using Kalvo::View::DialogSystem::TimedChoices;
    Engine::GameObject::Create("Cameras").SetTag("CameraRoot");
    struct Case {
        TimedChoices mode;
        float unanswered, answered;  // seconds after the start of the choice
    };
    // Doubled, the 1.5 s timer ends at 3 s, which lies between 2.5 and 3.5. With the countdown
    // off, a whole minute must pass without an answer, and -1 marks that no answer is expected at
    // all.
    for (const Case& c : {Case{TimedChoices::Double, 2.5f, 3.5f}, Case{TimedChoices::Off, 60, -1}}) {
        reading.settings.timedChoices = c.mode;
        std::optional<int> answered;
        ChoiceCommand choice(TaggedText("Now!", {"hero", "normal", "timer:1.5"}), {{3, "Race him"}, {8, "Walk away"}},
                             [&](int index) { answered = index; });
        auto run = choice.ExecuteAsync({});
        RunSeconds(c.unanswered);
        EXPECT_FALSE(run.IsCompleted()) << static_cast<int>(c.mode);
        EXPECT_EQ(panels->Choice()->Timer()->gameObject().activeSelf(), c.mode != TimedChoices::Off);
        // The choice is left unanswered here. This case is the last of the loop, so no further
        // choice has to start after it.
        if (c.answered < 0) continue;
        RunSeconds(c.answered - c.unanswered);
        EXPECT_TRUE(run.IsCompleted());
        // Running out of time picks the last option and reports its number.
        EXPECT_EQ(answered, 8);
    }
}

TEST_F(ReadingTest, ForAScreenReaderTheSpeakersEmotionAndTheCountdownAreWords) {
    reading.plain = true;
    reading.settings.timedChoices = Kalvo::View::DialogSystem::TimedChoices::Double;
    auto line = Start();
    EXPECT_EQ(panels->Dialog2()->Active()->Caption()->text(), "Vera (afraid)");
    ASSERT_TRUE(Finish(line));
    auto plainFace = Start();  // #normal has no words
    EXPECT_EQ(panels->Dialog2()->Active()->Caption()->text(), "Vera");
    ASSERT_TRUE(Finish(plainFace));

    Engine::GameObject::Create("Cameras").SetTag("CameraRoot");
    ChoiceCommand choice(TaggedText("Now!", {"hero", "normal", "timer:1.5"}), {{3, "Race him"}, {8, "Walk away"}},
                         [](int) {});
    auto run = choice.ExecuteAsync({});
    RunSeconds(1);
    auto* seconds = panels->Choice()->Timer()->transform().Find("Seconds");
    ASSERT_TRUE(seconds);
    // The timer of 1.5 s is doubled, and the words still give the full 3 seconds after one second
    // has passed.
    EXPECT_EQ(seconds->gameObject().GetComponent<Engine::Text>()->text(), "3 seconds to choose");
    // Four seconds in all go past the 3 s countdown, so the choice ends without any input.
    RunSeconds(3);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(ReadingTest, TheKeyboardReadsOnAndPicksAnOptionWithAVisibleFocus) {
    // Runs a frame after each key, so that one key is handled before the next is injected.
    auto key = [&](int k) {
        Engine::InputEvent e;
        e.kind = Engine::InputEvent::Kind::Key;
        e.key = k;
        frontEnd->Inject(e);
        Run(1);
    };
    auto line = Start();
    key(Engine::Keys::Return);  // the line's only button
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
    auto next = Start();
    key(Engine::Keys::Space);
    RunSeconds(1);
    EXPECT_TRUE(next.IsCompleted());

    Engine::GameObject::Create("Cameras").SetTag("CameraRoot");
    std::optional<int> answered;
    ChoiceCommand choice(TaggedText("Well?", {"mira", "smile"}), {{3, "Race him"}, {5, "Walk away"}, {8, "Stay"}},
                         [&](int index) { answered = index; });
    auto run = choice.ExecuteAsync({});
    RunSeconds(1);
    // Tab goes round the screen's buttons (the menu's and the balance's too) to the first option.
    auto focusedText = [] {
        auto* focused = Engine::UiSystem::FocusedButton();
        auto* text = focused ? focused->GetComponentInChildren<Engine::Text>() : nullptr;
        // Empty when nothing has the focus or the focused button has no text; the loop below then
        // simply goes on to the next button.
        return text ? text->text() : std::string();
    };
    // The limit of ten keeps the loop from running forever if the option is never reached; the
    // check for "Walk away" then fails instead.
    for (int i = 0; i < 10 && focusedText() != "Race him"; ++i) key(Engine::Keys::Tab);
    key(Engine::Keys::Down);
    ASSERT_TRUE(Engine::UiSystem::FocusedButton());
    EXPECT_EQ(Engine::UiSystem::FocusedButton()->GetComponentInChildren<Engine::Text>()->text(), "Walk away");
    // The picture is taken whenever the variable is set, even to an empty value, and the checks
    // don't depend on it.
    if (std::getenv("KALVO_KEEP_SCREENSHOTS")) Shoot("focus");
    key(Engine::Keys::Return);
    RunSeconds(1.5f);
    EXPECT_TRUE(run.IsCompleted());
    // The callback gets the number paired with the option, not its position: the second option
    // answers 5.
    EXPECT_EQ(answered, 5);
}

TEST_F(ReadingTest, WithEasyGesturesAKeyOrATapAnswersASwipe) {
    Engine::GameObject::Create("Cameras").SetTag("CameraRoot");
    struct Case {
        const char* gesture;
        bool easy;
        int key;  // 0: a tap in the middle of the screen
        int answer;
    };
    // Timed out, a gesture choice takes its last option (8).
    for (const Case& c : {Case{"both", true, Engine::Keys::Right, 5}, Case{"both", true, Engine::Keys::Left, 3},
                          Case{"both", false, Engine::Keys::Right, 8}, Case{"left", true, 0, 3},
                          Case{"left", true, Engine::Keys::Right, 8}, Case{"right", true, Engine::Keys::Return, 3},
                          Case{"left", false, 0, 8}}) {
        SCOPED_TRACE(std::string(c.gesture) + " " + std::to_string(c.key) + (c.easy ? " easy" : ""));
        reading.settings.easyGestures = c.easy;
        std::optional<int> answered;
        const bool twoWay = std::string(c.gesture) == "both";
        // "both" has one option for each direction, a one-way gesture has a single one. In either
        // list the last option is the one that a timeout picks, so an answer of 8 means that the
        // input didn't count.
        const ChoiceList options = twoWay ? ChoiceList{{3, "Jump"}, {5, "Duck"}, {8, "Freeze"}} : ChoiceList{{3, "Jump"}, {8, "Freeze"}};
        ChoiceGestureCommand command(TaggedText("Now!", {std::string("gesture:") + c.gesture, "timer:2"}), options,
                                     [&](int index) { answered = index; });
        auto run = command.ExecuteAsync({});
        RunSeconds(0.5f);
        // With easy gestures on, "both" takes Right as 5 and Left as 3. A one-way gesture accepts
        // a tap or Return as 3, but Right doesn't count for "left", so that case runs out and
        // gives 8. With easy gestures off, neither the key nor the tap counts.
        if (c.key) {
            Engine::InputEvent e;
            e.kind = Engine::InputEvent::Kind::Key;
            e.key = c.key;
            frontEnd->Inject(e);
            Run(1);
        } else {
            Tap("Stage");
        }
        // With the half second above this makes 4.5 seconds, more than the 2 s timer, so each case
        // is over by now, whether through the input or the timeout.
        RunSeconds(4);
        ASSERT_TRUE(run.IsCompleted());
        EXPECT_EQ(answered, c.answer);
    }
}

// The contrast ratio of two colours as the accessibility guidelines measure it (1 to 21).
float Contrast(Engine::Color a, Engine::Color b) {
    // Turns a channel from 0 to 1 into linear light, since luminance is a weighted sum of linear
    // values. The three weights below add up to 1, so white has a luminance of 1.
    auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](Engine::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); };
    const float la = luminance(a), lb = luminance(b);
    // White against black gives 1.05 / 0.05 = 21 and equal colours give 1. The added 0.05 keeps
    // the divisor above zero for black, and max and min make the order of the arguments
    // irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(ReadingTest, HighContrastShowsTheBubblesTextsAtTheHighestContrastAndOffRestoresTheDesign) {
    auto color = [&](const std::string& path) {
        return Object(path).GetComponent<Engine::Graphic>()->color;
    };
    const std::string bubble = "Stage/DialogPanels/Dialog2/BustBubble/";
    const std::string normal = "Stage/DialogPanels/Dialog2/Bubble/";
    // Read before the setting is switched on, because the end of the test compares the restored
    // plate with this value.
    const Engine::Color designedPlate = color(bubble + "NamePlate"), designedNormal = color(normal + "NamePlate");
    EXPECT_LT(Contrast(color(bubble + "NamePlate/Caption"), designedPlate), 7);  // white on blue, as designed
    reading.settings.highContrast = true;
    auto line = Start();  // Vera's call: the bust bubble
    EXPECT_GE(Contrast(color(bubble + "NamePlate/Caption"), color(bubble + "NamePlate")), 7);
    EXPECT_GE(Contrast(color(bubble + "Message"), color(bubble + "Body")), 15);
    ASSERT_TRUE(Finish(line));
    auto still = Start();  // Vera again, in the normal bubble
    EXPECT_EQ(color(normal + "NamePlate").b, 0);
    ASSERT_TRUE(Finish(still));
    reading.settings.highContrast = false;
    // These are the third, fourth and fifth lines. Only the last of them returns to Dialog2's
    // normal bubble, so the plate is compared after the loop.
    for (int i = 0; i < 3; ++i) {  // on to the stranger, in the same bubble as designed again
        auto next = Start();
        ASSERT_TRUE(Finish(next));
    }
    EXPECT_EQ(color(normal + "NamePlate").b, designedNormal.b);
}

TEST_F(ReadingTest, WithReducedMotionABubbleIsThereAtOnceInsteadOfFadingIn) {
    // Plays one line and returns the bubble's alpha one frame after it first became visible: still
    // below 1 during a fade, exactly 1 when the bubble came at once.
    auto shownAfterAFrame = [&](bool reduced) {
        auto settings = reading.settings;
        settings.reducedMotion = reduced;
        reading.Apply(settings);
        // Start isn't used here, since its one second would run past the beginning of the fade.
        EXPECT_TRUE(commands->MoveNext());
        auto line = commands->Current()->ExecuteAsync({});
        float alpha = 0;
        for (int i = 0; i < 120 && alpha == 0; ++i) {  // until the bubble starts to show
            Run(1);
            auto* bubble = panels->Dialog2()->Active();
            if (bubble && bubble->gameObject().activeInHierarchy())
                alpha = bubble->gameObject().GetComponent<Engine::CanvasGroup>()->alpha;
        }
        Run(1);
        const auto* bubble = panels->Dialog2()->Active();
        const float result = bubble->gameObject().GetComponent<Engine::CanvasGroup>()->alpha;
        RunSeconds(1);
        EXPECT_TRUE(Finish(line));
        return result;
    };
    // Each call takes a further line of the story. The first two are both Vera's and both appear
    // in Dialog2, the one panel the helper watches.
    EXPECT_LT(shownAfterAFrame(false), 1);
    EXPECT_EQ(shownAfterAFrame(true), 1);
}

TEST_F(ReadingTest, SkippingPassesLinesReadInAnEarlierPlayAndStopsAtTheFirstUnreadOne) {
    for (int i = 0; i < 2; ++i) {
        auto line = Start();
        ASSERT_TRUE(Finish(line));
    }
    // What has been read survives this, although the manager and the enumerator are both replaced.
    Restart();
    reading.skipping = true;
    for (int i = 0; i < 2; ++i) {
        auto line = Start();
        // There is no click in this loop, so skipping alone has to complete the line.
        RunSeconds(1);
        EXPECT_TRUE(line.IsCompleted()) << "read line " << i;
    }
    // The third line wasn't reached in the first play. It waits for a tap like any normal line,
    // and meeting it switches skipping off.
    auto unread = Start();
    RunSeconds(5);
    EXPECT_FALSE(unread.IsCompleted());
    EXPECT_FALSE(reading.skipping);
    EXPECT_TRUE(Finish(unread));

    // Skipping unread lines too passes the rest, whether read or not.
    reading.skipping = true;
    reading.settings.skipUnread = true;
    auto narration = Start();
    RunSeconds(1);
    EXPECT_TRUE(narration.IsCompleted());
    // Unlike the unread line above, this one leaves skipping on.
    EXPECT_TRUE(reading.skipping);
}

TEST_F(ReadingTest, TheHistoryHoldsTheLinesShownAndHoldsTheLineBelowWhileOpen) {
    using Kalvo::View::DialogSystem::HistoryPanel;
    for (int i = 0; i < 4; ++i) {  // three speech lines and a narration
        auto line = Start();
        ASSERT_TRUE(Finish(line));
    }
    // Added by hand, since no choice is run in this test.
    Kalvo::View::DialogSystem::Backlog::Now().AddPick("Race him");
    const std::string page = HistoryPanel::PageText(Kalvo::View::DialogSystem::Backlog::Now(), 0);
    // Speech has its speaker in bold above it, a narration stands without a name in its own
    // colour, and a pick gets a ">" in front. An empty line divides the entries.
    EXPECT_EQ(page,
              "<b><color=#E0368F>Vera</color></b>\nSasha, pick up.\n\n<b><color=#E0368F>Vera</color></b>\nStill me.\n\n"
              "<b><color=#E0368F>Sasha</color></b>\nNobody races the bridge at midnight.\n\n"
              "<color=#B8B4D8>The pier is empty.</color>\n\n<color=#F2B33D>> Race him</color>");
    // The offset counts entries back from the newest: of the five, leaving out the last four
    // leaves Vera's first line.
    EXPECT_EQ(HistoryPanel::PageText(Kalvo::View::DialogSystem::Backlog::Now(), 4),
              "<b><color=#E0368F>Vera</color></b>\nSasha, pick up.");

    reading.settings.autoAdvance = true;
    auto line = Start();
    HistoryPanel& history = *panels->History();
    Engine::InputEvent h;
    h.kind = Engine::InputEvent::Kind::Key;
    h.key = 'h';
    frontEnd->Inject(h);
    Run(2);
    // The panel has to open before the line's auto-advance wait is over, or there would be no line
    // left to hold.
    ASSERT_TRUE(history.IsOpen());
    EXPECT_NE(history.Log()->text().find("The pier is empty."), std::string::npos);
    Engine::InputEvent wheel;
    wheel.kind = Engine::InputEvent::Kind::Wheel;
    wheel.y = 2;
    frontEnd->Inject(wheel);
    Run(1);
    // A wheel value of 2 moves the page two entries back.
    EXPECT_EQ(history.Offset(), 2);
    if (std::getenv("KALVO_KEEP_SCREENSHOTS")) Shoot("history");
    RunSeconds(30);  // auto-advance waits too
    EXPECT_FALSE(line.IsCompleted());
    Tap("History/Sheet/Close");
    EXPECT_FALSE(history.IsOpen());
    // Closing the panel lets the wait go on, and the line then advances without a tap.
    RunSeconds(10);
    EXPECT_TRUE(line.IsCompleted());
}

}  // namespace
