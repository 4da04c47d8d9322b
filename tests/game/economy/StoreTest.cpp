// The store scene with the local purchase service: start-up, purchases, the offer of the day, and
// purchases delivered at start, twice, or after the process died half-way.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/AtomicFile.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/localization/UILocalizationManager.h"
#include "tests/game/economy/StoreWorld.h"

namespace {

using KalvoTest::StoreConfig;
using Kalvo::Utils::DateTime;

constexpr const char* kPopups = "Stage/Popups/";

// Adds popup and purchase steps to StoreWorld. An ASSERT inside one of these helpers leaves the
// helper alone, so the calling test carries on after the recorded failure.
class Store : public KalvoTest::StoreWorld {
protected:
    static std::string Popup(const std::string& name) { return kPopups + name; }
    // Taps the popup's OK and lets it close.
    void Dismiss(const std::string& name) {
        ASSERT_TRUE(RunUntil([&] { return Shown(Popup(name)); })) << name;
        Run(3);
        Tap(Popup(name) + "/Box/Ok");
        ASSERT_TRUE(RunUntil([&] { return !Shown(Popup(name)); })) << name;
    }
    // After a popup that closes the store: the scene goes and whoever opened it hears so.
    void ExpectStoreCloses() {
        // The task is fetched once, before the wait, so that the loop need not go through
        // Controller() while the scene is being closed.
        auto closed = Controller()->TaskAwaitStoreIsClosed();
        ASSERT_TRUE(RunUntil([&] { return closed.IsCompleted(); }));
        Run(2);
        EXPECT_FALSE(StoreOpen());
    }
    // A purchase that gets under way raises the stand-by popup straight after the tap. Tests of a
    // refused purchase, or ones that count frames from the tap, call Tap directly instead.
    void Buy(const std::string& button) {
        Tap(button);
        EXPECT_TRUE(Shown(Popup("StandBy")));
    }
};

TEST_F(Store, OpensWithEveryPackFilledFromTheStoreOnceInitialized) {
    Boot();
    OpenStore();
    EXPECT_TRUE(Shown(Popup("StandBy")));
    // Both conditions matter: the service must be ready and the screen must have taken the
    // stand-by popup away.
    ASSERT_TRUE(RunUntil([&] { return store->IsInitialized() && !Shown(Popup("StandBy")); }));
    Run(40);
    EXPECT_EQ(TextOf(std::string(kSmall) + "/Name"), "Title kalvo.coins.small");
    EXPECT_EQ(TextOf(std::string(kSmall) + "/Price/Text"), "$1,99");
    EXPECT_EQ(TextOf(std::string(kSmall) + "/Coins/Amount"), "100");
    EXPECT_EQ(TextOf("Stage/Store/Main/Grid/coins_medium/Badge/Percent"), "10%");
    EXPECT_EQ(TextOf("Stage/Store/Main/Grid/cups/Cups/Amount"), "5");
    EXPECT_EQ(TextOf(std::string(kStarter) + "/Description"), "About starter_pack");
    // The starter pack and the regular offer take turns; one being visible means that the other is
    // hidden.
    EXPECT_TRUE(Shown(kStarter));
    EXPECT_FALSE(Shown("Stage/Store/Main/OfferRegular"));

    // A second visit finds the service ready: no stand-by at all.
    Tap("Stage/Store/Header/Close");
    ExpectStoreCloses();
    OpenStore();
    EXPECT_FALSE(Shown(Popup("StandBy")));
    EXPECT_TRUE(RunUntil([&] { return !Controller()->UI()->IsAnimating() && Shown(kSmall); }));
}

TEST_F(Store, TheBlinkButtonLightsThePacksOneAfterTheOtherInDisplayOrder) {
    Boot();
    OpenReadyStore();
    const std::vector<std::string> packs = {kStarter, "Stage/Store/Main/Grid/coins_small", "Stage/Store/Main/Grid/coins_medium",
                                            "Stage/Store/Main/Grid/coins_large", "Stage/Store/Main/Grid/cups"};
    // Holds the seconds from the tap to the first visible shine of each pack, with -1 for a pack
    // that has not lit up yet.
    std::vector<float> lit(packs.size(), -1);
    Run(90);  // the blink the screen opens with is over
    Tap("Stage/Store/Header/Blink");
    const float pressed = Engine::Time::time();
    // Stops at the frame in which the last pack lights up. The result is not checked here, since a
    // last pack that stays dark keeps its -1 and fails the comparisons below.
    RunUntil([&] {
        for (std::size_t i = 0; i < packs.size(); ++i)
            if (lit[i] < 0 && Object(packs[i] + "/Shine")->GetComponent<Engine::Image>()->color.a > 0.01f)
                lit[i] = Engine::Time::time() - pressed;
        return lit.back() >= 0;
    });
    for (std::size_t i = 1; i < packs.size(); ++i) EXPECT_GT(lit[i], lit[i - 1]) << packs[i];
    // 80 ms apart, the hidden regular offer's turn included: the last one 400 ms after the first.
    EXPECT_NEAR(lit.back() - lit.front(), 0.4f, 0.05f);
}

// The terminal reads the balances with their names and offers the packs, not the sparkle.
TEST_F(Store, TheTerminalReadsTheBalancesByNameAndDoesNotOfferTheBlinkSparkle) {
    Kalvo::Managers::UILocalizationManager loc;
    // The language is chosen before the boot, so the store's texts are filled in English from the
    // start.
    loc.ChangeLang("en");
    Boot();
    OpenReadyStore();
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, 540, 960, true);
    std::vector<std::string> texts, buttons;
    // Splits the items of the frame into button labels and plain texts, because the test asks
    // different questions of each.
    for (const auto& item : frame.screen) (item.button ? buttons : texts).push_back(item.text);
    const auto snapshot = profile->User().TakeSnapshot();
    const int coins = snapshot.coins, cups = snapshot.cups;
    // The number and the name are joined by a no-break space (U+00A0) and compared as one whole
    // text, so an ordinary space would not match.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(coins) + "\u00a0coins"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(cups) + "\u00a0cups"), texts.end());
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "Blink"), buttons.end());
    // Finding Close shows that buttons are collected at all; without it, an empty list would
    // satisfy the check for Blink too.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Close"), buttons.end());
}

TEST_F(Store, APackTheStoreCannotSellIsNotBoughtAndSaysWhy) {
    Engine::ScopedLogCapture log;
    const std::string small = R"({"id":"kalvo.coins.small",)";
    // Inserts the field right behind the product id in the JSON text, before Boot starts the
    // service with it. If the id were written differently, find would return npos and replace
    // would throw std::out_of_range.
    config.replace(config.find(small), small.size(), small + R"("available":false,)");
    Boot();
    OpenReadyStore();
    Tap(kSmall);
    // Gives a stand-by popup thirty frames in which it could still appear before its absence is
    // checked.
    Run(30);
    EXPECT_FALSE(Shown(Popup("StandBy")));
    EXPECT_TRUE(log.Contains("Cant purchase kalvo.coins.small"));
    EXPECT_TRUE(log.Contains("Reason: not available"));
    EXPECT_TRUE(Paid().empty());
}

TEST_F(Store, AFailedStartShowsWhyAndClosesTheStore) {
    struct Case {
        const char* name;
        const char* init;
        bool internet;
        const char* popup;
        const char* logged;
    };
    // In the second case the service itself would start successfully, so the reachability test
    // alone decides the outcome.
    for (const Case& c : {Case{"init fails", "PurchasingUnavailable", true, "InitializationFailed",
                               "failed to initialize with error:\nPurchasingUnavailable"},
                          Case{"no internet", "Success", false, "NoInternet", "did not initialize: no internet"}}) {
        SCOPED_TRACE(c.name);
        Engine::ScopedLogCapture log;
        config = StoreConfig("Success", c.init);
        // The lambda captures a copy, so the static hook does not refer to the loop's case after
        // the iteration ends.
        const bool internet = c.internet;
        StoreManager::TestInternetAsync = [internet] { return Engine::FromResult(internet); };
        Boot();
        OpenStore();
        Dismiss(c.popup);
        ExpectStoreCloses();
        EXPECT_FALSE(store->IsInitialized());
        EXPECT_TRUE(log.Contains(c.logged));
        // Ends this run so that the next case boots with its own configuration.
        Kill();
    }
}

// A store visit while the reachability test of the first initialization still runs waits for that
// one instead of starting another.
TEST_F(Store, AVisitDuringTheReachabilityTestWaitsForTheRunningInitialization) {
    // Initialization stays suspended at the reachability test until SetResult is called, which
    // gives the test time to open the store in between.
    Engine::TaskCompletionSource<bool> reachable;
    StoreManager::TestInternetAsync = [&] { return reachable.Task(); };
    Engine::ScopedLogCapture log;
    Boot();
    Run(3);
    // Initialization begins with the boot, before any store screen is open.
    EXPECT_TRUE(store->IsInitializingNow());
    OpenStore();
    Run(5);
    EXPECT_TRUE(Shown(Popup("StandBy")));
    reachable.SetResult(true);
    ASSERT_TRUE(RunUntil([&] { return store->IsInitialized() && !Shown(Popup("StandBy")); }));
    Run(40);
    EXPECT_TRUE(Shown(kSmall));
    int begun = 0;
    // Each comparison adds 0 or 1, so begun is the number of log lines that announce a start.
    // Exactly one means that the visit joined the running initialization.
    for (const auto& line : log.Lines()) begun += line.text.find("Begin initialization") != std::string::npos;
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(log.Contains("initialization is in progress"));
}

TEST_F(Store, EachPurchaseOutcomeGetsItsPopupAndOnlyAPaidOneGrants) {
    struct Case {
        const char* outcome;
        bool internet;  // at the failure
        const char* popup;
        int coins;
        bool storeStays;
    };
    // Unknown stands here twice: the same failure gives GenericError while online, but NoInternet
    // and a closed store while offline. Pending shows its own popup and grants nothing yet.
    for (const Case& c : {Case{"Success", true, "Success", 100, true},
                          Case{"UserCancelled", true, "Cancelled", 0, true},
                          Case{"PaymentDeclined", true, "GenericError", 0, true},
                          Case{"Unknown", true, "GenericError", 0, true},
                          Case{"Unknown", false, "NoInternet", 0, false},
                          Case{"Pending", true, "Pending", 0, true}}) {
        SCOPED_TRACE(std::string(c.outcome) + (c.internet ? "" : " offline"));
        Engine::ScopedLogCapture log;
        config = StoreConfig(c.outcome);
        // Captured by reference and true at first, so that the store can initialize. It takes the
        // value of the case just before the purchase, which makes the connection fail at that
        // point.
        bool internet = true;
        StoreManager::TestInternetAsync = [&internet] { return Engine::FromResult(internet); };
        Boot();
        const int start = Coins();
        OpenReadyStore();
        internet = c.internet;
        Buy(kSmall);
        ASSERT_TRUE(RunUntil([&] { return Shown(Popup(c.popup)); }));
        EXPECT_FALSE(Shown(Popup("StandBy")));
        if (std::string(c.popup) == "GenericError") {
            // The popup's message has to contain the name of the outcome, so that different
            // failures can be told apart.
            EXPECT_NE(TextOf(Popup("GenericError/Box/Message")).find(c.outcome), std::string::npos);
        }
        if (std::string(c.popup) == "Success") {
            // The smallest pack: the first picture and its text only.
            EXPECT_EQ(TextOf(Popup("Success/Box/Message")), "STORE_P-UP_PREMUIM_OVERALL");
            EXPECT_TRUE(Shown(Popup("Success/Box/Level1")));
            EXPECT_FALSE(Shown(Popup("Success/Box/Level2")) || Shown(Popup("Success/Box/Level3")));
        }
        Dismiss(c.popup);
        if (c.storeStays) {
            Run(10);
            EXPECT_TRUE(StoreOpen());
        } else {
            ExpectStoreCloses();
        }
        EXPECT_EQ(Coins(), start + c.coins);
        // The balance is compared in memory and in the saved profile, so a grant that was not
        // written to disk fails here.
        EXPECT_EQ(OnDisk().coins, start + c.coins);
        if (c.storeStays) {
            EXPECT_EQ(TextOf("Stage/Store/Header/Balance/Coins"), std::to_string(start + c.coins));
        }
        // A grant records its transaction in the saved profile: one entry for the paid purchase,
        // none for the other outcomes.
        EXPECT_EQ(OnDisk().grantedTransactions.size(), c.coins ? 1u : 0u);
        // Only a deferred payment stays open, to be delivered at a later start.
        EXPECT_EQ(Open().size(), std::string(c.outcome) == "Pending" ? 1u : 0u);
        // The failure line is expected for cancelled, declined and unknown outcomes while online.
        // A pending payment is no failure, and the offline case must not log this line either.
        const bool failed = c.coins == 0 && std::string(c.outcome) != "Pending" && c.internet;
        EXPECT_EQ(log.Contains("Store purchase FAIL. Product: 'store.kalvo.coins.small', Reason: " + std::string(c.outcome)),
                  failed);
        // Whatever the outcome, this JSON fragment must not turn up in a log line.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("\"Store\":\"LocalStore\""), std::string::npos);
        // Uninstall and not Kill, since the next case expects to count its granted transactions
        // from zero.
        Uninstall();
    }
}

TEST_F(Store, TheOfferOfTheDayComesBackOnTheNextCalendarDay) {
    DateTime now = DateTime::FromLocalUnix(1'766'610'000);  // an evening
    // The clock reads now by reference, so assigning to now further down moves the store's date.
    StoreManager::Clock = [&] { return now; };
    Boot();
    const auto before = profile->User().TakeSnapshot();
    OpenReadyStore();
    Buy(kStarter);
    Dismiss("Success");
    EXPECT_FALSE(Shown(kStarter));
    EXPECT_TRUE(Shown("Stage/Store/Main/OfferRegular/Pack"));
    // The starter pack brings 300 coins and 5 cups in one purchase.
    EXPECT_EQ(Coins(), before.coins + 300);
    EXPECT_EQ(profile->User().TakeSnapshot().cups, before.cups + 5);
    Tap("Stage/Store/Header/Close");
    RunUntil([&] { return !StoreOpen(); });

    struct Visit {
        double hoursLater;
        bool offerOfTheDay;
    };
    // The first purchase is made at 21:00. One hour later it is 22:00 on the same date and the
    // offer stays away; 5.5 hours later it is 02:30 on the next date and the offer is back, long
    // before 24 hours have passed.
    for (const Visit& v : {Visit{1, false}, Visit{5.5, true}}) {  // the same night, then after midnight
        SCOPED_TRACE(v.hoursLater);
        // Kill keeps the saved files, so the next boot has to learn from them that the offer was
        // already bought.
        Kill();
        now = DateTime::FromLocalUnix(1'766'610'000).AddSeconds(v.hoursLater * 3600);
        Boot();
        OpenReadyStore();
        EXPECT_EQ(Shown(kStarter), v.offerOfTheDay);
        EXPECT_EQ(Shown("Stage/Store/Main/OfferRegular/Pack"), !v.offerOfTheDay);
    }
}

// A purchase paid for in an earlier run and never finished is granted once at the next start,
// whether the store screen is open then or not.
TEST_F(Store, APurchaseLeftOpenIsGrantedAtTheNextStartWithOrWithoutTheStoreOpen) {
    for (bool storeOpen : {false, true}) {
        SCOPED_TRACE(storeOpen ? "store open" : "no store");
        config = StoreConfig("Pending");
        Boot();
        const int start = Coins();
        OpenReadyStore();
        Buy("Stage/Store/Main/Grid/coins_medium");
        Dismiss("Pending");
        // The unpaid-out purchase must still be open before the kill, otherwise the next start
        // would have nothing to deliver.
        ASSERT_EQ(Open().size(), 1u);
        Kill();

        // The second start uses the default configuration, in which the open payment goes through.
        config = StoreConfig();
        Boot();
        if (storeOpen) OpenStore();
        ASSERT_TRUE(RunUntil([&] { return Open().empty(); }));
        EXPECT_EQ(Coins(), start + 550);
        EXPECT_EQ(OnDisk().coins, start + 550);
        EXPECT_EQ(OnDisk().grantedTransactions.size(), 1u);
        // Without the store screen the grant happens silently, so the wait must run out with no
        // popup; with it, the Success popup has to appear within the limit of 60.
        EXPECT_EQ(storeOpen, RunUntil([&] { return Shown(Popup("Success")); }, 60));
        // Clears the saved data, so that the second pass again expects exactly one granted
        // transaction.
        Uninstall();
    }
}

TEST_F(Store, ATransactionDeliveredTwiceIsGrantedOnce) {
    config = StoreConfig("Pending");
    Boot();
    const int start = Coins();
    OpenReadyStore();
    Buy(kSmall);
    Dismiss("Pending");
    // Copied before the kill, because the transaction id is needed to write the ledger by hand in
    // both later starts.
    auto open = Open();
    ASSERT_EQ(open.size(), 1u);
    Kill();
    // The store hands the same transaction over twice in one start.
    open.push_back(open.front());
    // Written while no run is active. Both entries carry the same transaction id and are marked as
    // not deferred, so the next start treats them as two deliveries to complete.
    Engine::AtomicFile::Write(Ledger(), R"({"transactions":[)" + [&] {
        std::string list;
        for (const auto& t : open) {
            if (!list.empty()) list += ",";
            list += R"({"productId":")" + t.productId + R"(","transactionID":")" + t.transactionID +
                    R"(","receipt":"r","deferred":false})";
        }
        return list;
    }() + "]}");
    config = StoreConfig();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Open().empty(); }));
    Run(10);
    // Two deliveries of the 100-coin pack add 100 and not 200.
    EXPECT_EQ(Coins(), start + 100);

    // ... and once more in a later start, from a ledger the store never cleared.
    Kill();
    // Here the repeat comes in a separate start, so it can be recognized by the transaction id
    // saved in the profile, not by anything held in memory.
    Engine::AtomicFile::Write(Ledger(), R"({"transactions":[{"productId":"kalvo.coins.small","transactionID":")" +
                                            open.front().transactionID + R"(","receipt":"r"}]})");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Open().empty(); }));
    EXPECT_EQ(Coins(), start + 100);
    EXPECT_EQ(OnDisk().coins, start + 100);
}

// The process dies after any frame between the tap on a pack and the store's acknowledgement, or at
// the moments inside a frame between the payment and the acknowledgement; the next start ends with
// the pack granted exactly once if it was paid for, and not at all otherwise.
TEST_F(Store, APurchaseInterruptedAtAnyMomentIsGrantedExactlyOnceAtTheNextStart) {
    const auto side = dir() / "disk-at-the-moment";
    // Boots from the files as they were at the moment of death and checks the outcome.
    auto restartAndCheck = [&](int start, bool paid) {
        Boot();
        // An empty ledger alone is not enough: if nothing was paid it is empty from the first
        // frame, before the store has started.
        ASSERT_TRUE(RunUntil([&] { return store->IsInitialized() && Open().empty(); }));
        // A few more frames, in which a second grant of the same transaction would show up in the
        // balance.
        Run(5);
        EXPECT_EQ(Coins(), start + (paid ? 100 : 0));
        EXPECT_EQ(OnDisk().coins, start + (paid ? 100 : 0));
        EXPECT_EQ(OnDisk().grantedTransactions.size(), paid ? 1u : 0u);
        Uninstall();
    };

    bool finishedBeforeTheKill = false;
    int unpaid = 0, paidNotGranted = 0;
    // Each round lets one more frame pass after the tap before the kill. The loop ends with the
    // first round in which the purchase was acknowledged in time; the limit of 200 stops it if
    // that does not happen.
    for (int frames = 0; !finishedBeforeTheKill && frames < 200; ++frames) {
        SCOPED_TRACE(frames);
        Boot();
        const int start = Coins();
        OpenReadyStore();
        Tap(kSmall);
        Run(frames);
        // Whether it was paid is read before the kill, and this alone decides what the next start
        // has to arrive at: 100 coins or none.
        const bool paid = !Paid().empty();
        const bool granted = OnDisk().grantedTransactions.size() == 1;
        finishedBeforeTheKill = paid && Open().empty();
        unpaid += !paid;
        paidNotGranted += paid && !granted;
        Kill();
        restartAndCheck(start, paid);
    }
    // These three checks prove that the sweep met the states it is about: a kill before payment,
    // one between payment and grant, and one after the acknowledgement. Without them the loop
    // could pass while skipping the critical frames.
    EXPECT_TRUE(finishedBeforeTheKill);
    EXPECT_GT(unpaid, 0);
    EXPECT_GT(paidNotGranted, 0);

    // After the payment; after the grant was saved and before the acknowledgement (the profile of
    // the second write with the ledger of the first); after the acknowledgement.
    enum Moment { AfterPayment, GrantedNotAcknowledged, Acknowledged };
    for (Moment moment : {AfterPayment, GrantedNotAcknowledged, Acknowledged}) {
        SCOPED_TRACE(moment);
        int writes = 0;
        std::string ledgerAfterPayment;
        // Runs inside the purchase, at each write of the ledger: the first write records the
        // payment, the second the acknowledgement. Copying the files here captures moments that
        // lie within a frame, which a kill between frames cannot reach.
        ledgerWritten = [&] {
            ++writes;
            if (writes == 1) ledgerAfterPayment = Engine::ReadFile(Ledger());
            // AfterPayment takes its copy at write 1, the other two moments at write 2; other
            // writes leave the copy alone.
            if (writes != (moment == AfterPayment ? 1 : 2)) return;
            std::filesystem::remove_all(side);
            // Without further options, std::filesystem::copy creates the target directory and
            // takes the files directly inside the source, but not those in subdirectories.
            std::filesystem::copy(data.path(), side);
            // At the second write the profile already holds the grant. Putting back the ledger
            // text of the first write makes the transaction open again, so the next start has to
            // recognize it as granted.
            if (moment == GrantedNotAcknowledged) Engine::AtomicFile::Write(side / Ledger().filename(), ledgerAfterPayment);
        };
        Boot();
        const int start = Coins();
        OpenReadyStore();
        Tap(kSmall);
        ASSERT_TRUE(RunUntil([&] { return Shown(Popup("Success")); }));
        // The hook refers to locals of this iteration and must not run in the restart, so it is
        // removed once the purchase is through.
        ledgerWritten = nullptr;
        Kill();
        // The purchase ran to its end, so the data directory is replaced with the copy. To the
        // next start it looks as if the process had died at the chosen moment.
        std::filesystem::remove_all(data.path());
        std::filesystem::copy(side, data.path());
        restartAndCheck(start, true);
    }
}

TEST_F(Store, TheMissingCurrencyPopupAnswersOnlyOnceTheStoreItOpenedHasClosed) {
    Boot();
    // The smallest scene the popup can work with: the component and its two buttons, linked by
    // object id.
    Engine::Scenes().LoadFromJson("Popup", R"({"objects": [
        {"id": 1, "name": "Popup", "components": [{"type": "PopupNotEnoughCurrency", "fields": {
            "_btRight": {"ref": 2, "component": "Button"}, "_btClose": {"ref": 3, "component": "Button"}}}],
         "children": [2, 3]},
        {"id": 2, "name": "Right", "components": [{"type": "Button"}]},
        {"id": 3, "name": "Close", "components": [{"type": "Button"}]}]})");
    auto* root = Engine::GameObject::Find("Popup");
    ASSERT_TRUE(root);
    auto* popup = root->GetComponent<Kalvo::View::PopupNotEnoughCurrency>();
    // Presses the button component directly, looked up by name under the popup's root.
    auto press = [root](const char* name) { root->transform().Find(name)->gameObject().GetComponent<Engine::Button>()->Press(); };

    // First the plain case: closing the popup completes the answer without opening a store.
    auto closed = popup->GetResultAsync({});
    Run(2);
    press("Close");
    ASSERT_TRUE(RunUntil([&] { return closed.IsCompleted(); }));
    EXPECT_EQ(closed.Result(), Kalvo::View::EPopupButtons::Close);
    EXPECT_FALSE(StoreOpen());

    // The same popup object is asked a second time, so the first answer must not affect this one.
    auto toStore = popup->GetResultAsync({});
    Run(2);
    press("Right");
    ASSERT_TRUE(RunUntil([&] { return StoreOpen() && store->IsInitialized() && !Controller()->UI()->IsAnimating(); }));
    Run(30);
    // The store is open and at rest, yet the answer is still pending; the caller gets Right after
    // the store has closed and can then read the new balance.
    EXPECT_FALSE(toStore.IsCompleted());
    Tap("Stage/Store/Header/Close");
    ASSERT_TRUE(RunUntil([&] { return toStore.IsCompleted(); }));
    EXPECT_EQ(toStore.Result(), Kalvo::View::EPopupButtons::Right);
}

}  // namespace
