/*
 * Plays the speech, narration and title panels of the loaded game screen through a line's whole
 * life and checks what is on, what completes and what throws. A test gives a panel its content
 * through Setup, starts the task that shows or awaits it, steps frames, and taps or calls DoClick
 * to move it on. The tasks progress only while frames run, so each check of a completed task comes
 * after a stretch of virtual time. A cancelled token ends a waiting line as well, and must leave
 * the button and objects as tidy as a tap does.
 */
#include "game/dialog/DialogSystemPanels.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

using Pair = std::pair<std::string, std::string>;
constexpr const char* kDialog2 = "Stage/DialogPanels/Dialog2";

class DialogPanelsTest : public KalvoTest::DialogScreen {
protected:
    // The three setups of a speech line, as the dialog command makes them.
    static void Line(InkDialogPanel& panel, bool bust, EBubbleMode mode, const char* name, const char* text) {
        // The type of the argument decides what Setup changes: the bool picks the bust or the
        // plain bubble, the mode its width, the pair its name and text.
        panel.Setup(bust);
        panel.Setup(mode);
        panel.Setup(Pair(name, text));
    }
};

TEST_F(DialogPanelsTest, OnCreationEveryPanelButTheCinematicTitleIsHiddenAndTheirRootIsOn) {
    // activeSelf reads the object's own flag, so with the root on, each of these panels has to be
    // off by itself.
    EXPECT_TRUE(Object("Stage/DialogPanels").activeSelf());
    for (const char* hidden : {"Dialog1", "Dialog2", "Persons", "Narator", "Title", "EroCard"})
        EXPECT_FALSE(Object(std::string("Stage/DialogPanels/") + hidden).activeSelf()) << hidden;
}

TEST_F(DialogPanelsTest, ASpeechLineAppearsSwallowsEarlyTapsAndCompletesOnTheTapAfter) {
    InkDialogPanel& panel = *panels->Dialog2();
    Line(panel, false, EBubbleMode::Normal, "Vera", "Took you long enough.");
    auto line = panel.GetResultAsync({});
    // Two frames put the bubble on screen but leave its appearance running, so the tap below falls
    // into it.
    Run(2);
    DialogBubbleUIController& bubble = *panel.Active();
    EXPECT_TRUE(bubble.gameObject().activeInHierarchy());
    EXPECT_EQ(bubble.Caption()->text(), "Vera");
    EXPECT_EQ(bubble.Message()->text(), "Took you long enough.");
    Tap(std::string(kDialog2) + "/Continue");  // still appearing
    RunSeconds(1);
    EXPECT_FALSE(line.IsCompleted());
    Tap(std::string(kDialog2) + "/Continue");
    RunSeconds(1);
    ASSERT_TRUE(line.IsCompleted());
    // Result() throws if the task failed, so this bare call fails the test when the line ended in
    // an error.
    line.Result();
    EXPECT_FALSE(bubble.gameObject().activeSelf());
    EXPECT_TRUE(panel.gameObject().activeSelf());  // the command decides what to hide
    // The touch area must stop catching taps and drop its handler, or a later tap would still
    // reach the finished line.
    EXPECT_FALSE(Object(std::string(kDialog2) + "/Continue").GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_TRUE(panel.ButtonContinue()->onClick.empty());

    // An empty line is not animated, yet waits for its tap too; DoClick is that tap.
    Line(panel, false, EBubbleMode::Normal, "Vera", "");
    auto empty = panel.GetResultAsync({});
    RunSeconds(1);
    EXPECT_FALSE(bubble.gameObject().activeSelf());
    EXPECT_FALSE(empty.IsCompleted());
    panel.DoClick();
    RunSeconds(0.5f);
    EXPECT_TRUE(empty.IsCompleted());
}

TEST_F(DialogPanelsTest, WideIsAlwaysMeasuredFromTheDesignedSizeAndABadModeIsNamed) {
    InkDialogPanel& panel = *panels->Dialog1();
    panel.Setup(false);
    // Taken before a mode is applied, so it is the designed size that the factors refer to.
    const Engine::Vector2 base = panel.Active()->Frame()->sizeDelta;
    struct Step {
        EBubbleMode mode;
        float factor;
    };
    // With a designed width of 400, Wide gives 516 both times; measuring from the current width
    // would give 665.64 the second time. Normal then has to come back to 400.
    for (const Step& s : {Step{EBubbleMode::Wide, 1.29f}, Step{EBubbleMode::Wide, 1.29f}, Step{EBubbleMode::Normal, 1}}) {
        panel.Setup(s.mode);
        EXPECT_FLOAT_EQ(panel.Active()->Frame()->sizeDelta.x, base.x * s.factor);
        EXPECT_FLOAT_EQ(panel.Active()->Frame()->sizeDelta.y, base.y);
    }
    try {
        panel.Setup(static_cast<EBubbleMode>(5));
        // Reached only if nothing was thrown, so that a silently accepted mode cannot pass.
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "unexpected bubble mode: 5");
    }
    // An int inside std::any is no known kind of content, which is a different error from a known
    // kind with a bad value.
    EXPECT_THROW(panel.Setup(std::any(7)), Engine::NotImplementedError);
}

TEST_F(DialogPanelsTest, SwitchingFromBustToNormalTurnsTheBustBubbleOffFirst) {
    InkDialogPanel& panel = *panels->Dialog2();
    Line(panel, true, EBubbleMode::Normal, "Zoe", "Call me back!");
    auto first = panel.GetResultAsync({});
    RunSeconds(0.5f);
    // Kept in a variable because Active() returns the other bubble after the next Setup.
    DialogBubbleUIController* bust = panel.Active();
    EXPECT_EQ(bust->gameObject().name(), "BustBubble");
    panel.Setup(false);
    EXPECT_FALSE(bust->gameObject().activeSelf());
    EXPECT_EQ(panel.Active()->gameObject().name(), "Bubble");
    // Moves the pending line on and gives it time to end before the fixture goes away.
    panel.DoClick();
    RunSeconds(0.5f);
}

TEST_F(DialogPanelsTest, NarrationWaitsForItsTapAndACancelledLineSwitchesThePanelOff) {
    InkNaratorPanel& narator = *panels->Narator();
    narator.Setup(InkNaratorPanel::Line("ignored", "Midnight. The docks smell of rain.", EBubbleMode::Wide));
    // Narration has no speaker: the name passed in is dropped and the caption stays empty.
    EXPECT_EQ(narator.Bubble()->Caption()->text(), "");
    EXPECT_EQ(narator.Bubble()->Message()->text(), "Midnight. The docks smell of rain.");
    auto line = narator.GetResultAsync({});
    RunSeconds(1);
    EXPECT_FALSE(line.IsCompleted());
    Tap("Stage/DialogPanels/Narator/Continue");
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
    // Unlike the speech panel, which stays on after its line, the narrator switches its whole
    // panel off.
    EXPECT_FALSE(narator.gameObject().activeSelf());

    Engine::CancellationTokenSource cts;
    narator.Setup(InkNaratorPanel::Line("", "Again.", EBubbleMode::Normal));
    auto cancelled = narator.GetResultAsync(cts.Token());
    RunSeconds(1);
    cts.Cancel();
    RunSeconds(0.5f);
    ASSERT_TRUE(cancelled.IsCompleted());
    // The caller learns of the cancellation as an exception from Result(), not as a normal end of
    // the line.
    EXPECT_THROW(cancelled.Result(), Engine::OperationCanceledError);
    EXPECT_FALSE(narator.gameObject().activeSelf());
    narator.DoClick();  // no line waits: ignored
}

TEST_F(DialogPanelsTest, ACancelledSpeechLineFailsWithTheCancellationAndDisablesTheButton) {
    InkDialogPanel& panel = *panels->Dialog1();
    Line(panel, false, EBubbleMode::Normal, "Alex", "Wait...");
    Engine::CancellationTokenSource cts;
    auto line = panel.GetResultAsync(cts.Token());
    RunSeconds(1);
    cts.Cancel();
    RunSeconds(0.5f);
    ASSERT_TRUE(line.IsCompleted());
    EXPECT_THROW(line.Result(), Engine::OperationCanceledError);
    // The cancelled path has to clean up the button just as the tapped one does.
    EXPECT_FALSE(Object("Stage/DialogPanels/Dialog1/Continue").GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_TRUE(panel.ButtonContinue()->onClick.empty());
}

TEST_F(DialogPanelsTest, ATitleIsSetUpWithItsTextAndPlaysInAndOut) {
    InkTitlePanel& title = *panels->Title();
    title.Setup(std::string("Episode 3: Red Line"));
    EXPECT_EQ(title.Text()->text(), "Episode 3: Red Line");
    auto show = title.ShowAsync({});
    RunSeconds(1);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(title.gameObject().activeSelf());
    // The show ends at full opacity; the tolerance allows for float steps in the animation.
    EXPECT_NEAR(title.GetComponent<Engine::CanvasGroup>()->alpha, 1, 1e-3);
    auto hide = title.HideAsync({});
    RunSeconds(1);
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(title.gameObject().activeSelf());
    EXPECT_THROW(title.Setup(std::any(1)), Engine::NotImplementedError);
}

}  // namespace
