/*
 * Plays the dialog's choice panel with injected taps and checks which option id its asynchronous
 * answer ends with. A case sets the panel up, asks for the result and then lets time run, since
 * items appear, the countdown fills and a pick animates out while frames pass. The answer
 * completes after the exit animation and not at the tap, so the cases wait before they read it.
 */
#include "game/dialog/InkChoicePanel.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "game/flow/ObjectLocator.h"
#include "game/ui/IngamePopups.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

using Options = InkChoicePanel::Options;

class ChoicePanelTest : public KalvoTest::DialogScreen {
protected:
    InkChoicePanel& Panel() { return *panels->Choice(); }
    // The tap lands on the item's current screen rectangle, and the extra frame lets the panel
    // handle it before the next check.
    void TapItem(const DialogChoiceItem& item) {
        KalvoTest::InjectTap(*frontEnd, item.gameObject().GetComponent<Engine::RectTransform>()->screenRect());
        Run(1);
    }
    void Coins(int n) { ASSERT_TRUE(Await(User().TryAddCoinsAsync(n))); }
    int CoinsHeld() { return Await(User().GetCoinsAsync()); }
    // After an answer only the prototype is left, the bar is off and so is the panel.
    void ExpectCleanedUp() {
        EXPECT_EQ(Panel().ListContainer()->childCount(), 1u);
        EXPECT_FALSE(Panel().Timer()->gameObject().activeSelf());
        EXPECT_FALSE(Panel().gameObject().activeSelf());
    }

    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
    // The numbers are option ids, and an answer is one of them, not a position: picking the first
    // item gives 4.
    const Options three{{4, "Take the bridge"}, {7, "Cut through the docks"}, {9, "Stay with Zoe"}};
};

TEST_F(ChoicePanelTest, ButtonsAppearOneAfterAnotherAndTheFirstCanBePickedWhileTheOthersStillCome) {
    Panel().Setup(InkChoicePanel::Context(three, 0));
    const float start = Engine::Time::time();
    std::vector<float> shown;
    std::vector<Engine::Connection> watch;
    for (DialogChoiceItem* item : Panel().Items())
        watch.push_back(item->OnWillShow.Connect([&] { shown.push_back(Engine::Time::time() - start); }));
    auto answer = Panel().GetResultAsync({});
    // Items start 0.15 s apart, at 0, 0.15 and 0.30 s: after 0.1 s one has appeared, after 0.35 s
    // all three have.
    RunSeconds(0.1f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0], 0, 0.02f);
    RunSeconds(0.25f);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[1], 0.15f, 0.02f);
    EXPECT_NEAR(shown[2], 0.30f, 0.02f);
    EXPECT_EQ(Panel().Items()[1]->Label()->text(), "Cut through the docks");

    TapItem(*Panel().Items()[0]);
    TapItem(*Panel().Items()[2]);  // while the pick animates out, nothing else reacts
    RunSeconds(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 4);
    ExpectCleanedUp();
}

TEST_F(ChoicePanelTest, WithoutAPickTheCountdownFillsLinearlyAndAnswersTheDefault) {
    Panel().Setup(InkChoicePanel::Context(three, 0));
    auto answer = Panel().GetResultWithTimerAsync(5, 9, {});
    Run(1);
    EXPECT_TRUE(Panel().Timer()->gameObject().activeSelf());
    // Half of the 5 s gives progress 0.5. The next waits stop at about 4.85 s, still open, and
    // 5.05 s, answered with the default 9.
    RunSeconds(2.5f);
    EXPECT_NEAR(Panel().Timer()->Progress(), 0.5f, 0.02f);
    RunSeconds(2.35f);
    EXPECT_FALSE(answer.IsCompleted());
    RunSeconds(0.2f);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 9);
    ExpectCleanedUp();
}

TEST_F(ChoicePanelTest, APickAcceptedBeforeTheCountdownEndsWinsOverItDuringTheExit) {
    Panel().Setup(InkChoicePanel::Context(three, 0));
    auto answer = Panel().GetResultWithTimerAsync(1, 9, {});
    RunSeconds(0.9f);
    TapItem(*Panel().Items()[1]);
    EXPECT_FALSE(Panel().Timer()->gameObject().activeSelf());  // stopped by the pick
    // The exit lasts longer than the 0.1 s left on the countdown.
    RunSeconds(0.15f);
    // About 1.05 s have passed, beyond the 1 s countdown, yet the answer must wait for the exit
    // and then be 7, not the default 9.
    EXPECT_FALSE(answer.IsCompleted());
    RunSeconds(1.5f);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 7);
}

TEST_F(ChoicePanelTest, APremiumPickSpendsItsCoinsAndWithTooFewTheMissingCoinsPopupKeepsTheChoiceOpen) {
    struct Case {
        int coins;
        bool paid;
    };
    for (const Case c : {Case{30, true}, Case{20, false}}) {
        SCOPED_TRACE(c.coins);
        // Adds only the difference to the case's amount: the first case leaves 5 coins, so the
        // second adds 15.
        Coins(c.coins - CoinsHeld());
        Panel().Setup(InkChoicePanel::Context(three, 25));
        DialogChoiceItem& prem = *Panel().PremiumItem();
        // With a price of 25 the last option becomes the premium one and shows the price after its
        // text.
        EXPECT_EQ(&prem, Panel().Items().back());
        EXPECT_EQ(prem.Label()->text(), "Stay with Zoe <sprite name=\"coin\"> 25");
        auto answer = Panel().GetResultAsync({});
        RunSeconds(1);
        TapItem(prem);
        RunSeconds(1.5f);
        Kalvo::View::PopupPanel& popup = *locator->LocateUI<Kalvo::View::IngamePopups>()->NotEnoughCoins();
        if (c.paid) {
            ASSERT_TRUE(answer.IsCompleted());
            EXPECT_EQ(answer.Result(), 9);
            EXPECT_EQ(CoinsHeld(), 5);
            EXPECT_FALSE(popup.gameObject().activeSelf());
            continue;
        }
        // 20 coins do not cover 25, so nothing is spent and the answer stays open; once the popup
        // is closed a free option can still end it with 4.
        EXPECT_FALSE(answer.IsCompleted());
        EXPECT_EQ(CoinsHeld(), 20);
        ASSERT_TRUE(popup.gameObject().activeSelf());
        Tap("Stage/Popups/NotEnoughCoins/Box/Ok");
        RunSeconds(0.5f);
        EXPECT_FALSE(popup.gameObject().activeSelf());
        TapItem(*Panel().Items()[0]);
        RunSeconds(1.5f);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), 4);
        ExpectCleanedUp();
    }
}

TEST_F(ChoicePanelTest, BadSetupsAreRefusedWithTheirMessages) {
    Panel().Setup(InkChoicePanel::Context(three, 0));
    try {
        Panel().Items()[0]->MakePremium(0);
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "price error: 0");
    }
    // A string in place of a Context compiles and is refused only when the call runs.
    EXPECT_THROW(Panel().Setup(std::string("options")), Engine::NotImplementedError);
}

}  // namespace
