// The user profile's currencies, timestamps, checkpoints and finished episodes, and how each
// change reaches "/uprof.dt".
#include "game/persistence/UserProfile.h"

#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/UILocalizationManager.h"
#include "tests/game/persistence/ProfileWorld.h"

using Kalvo::Model::UserProfileSnapshot;
using Kalvo::Utils::DateTime;

namespace {

// Tests make a change, look at the events and the pending flag, then step one frame and read the
// file. Saves run at the end of a frame, so checking the file any earlier would show the old
// content.
class UserProfileTest : public KalvoTest::ProfileWorld {
protected:
    // Counts the coin and cup events and remembers their last values.
    void Listen() {
        // Some tests call Listen repeatedly. Assigning over the old connection has to end it, or
        // each value would be recorded twice and the comparisons with one-element lists would
        // fail.
        coinsConn = User().OnCoinsUpdated.Connect([this](int n) { coinEvents.push_back(n); });
        cupsConn = User().OnCupsChanged.Connect([this](int n) { cupEvents.push_back(n); });
    }
    // Applying a snapshot replaces the whole profile, so fields not set here, such as the cup
    // timestamp, go back to their defaults. The frame then writes the save this queues, leaving
    // nothing pending for the test that follows.
    void Give(int coins, int cups) {
        UserProfileSnapshot s;
        s.coins = coins;
        s.cups = cups;
        User().ApplySnapshot(s);
        Frames(1);
    }
    // Takes the result without stepping a frame, so it suits only tasks that finish within the
    // call that made them.
    static bool Now(Engine::Task<bool> t) { return t.Result(); }

    // Values are kept in the order they were raised, so a test can check both how often an event
    // fired and what it carried.
    std::vector<int> coinEvents, cupEvents;
    Engine::Connection coinsConn, cupsConn;
};

TEST_F(UserProfileTest, SpendingSucceedsOnlyWithEnoughAndOnlyThenNotifiesAndSaves) {
    struct Case {
        int held, spend;
        bool ok;
        int left;
    };
    // Spending the exact amount works (5 - 5 leaves 0) and one too many is refused (4 - 5 stays
    // 4). Spending zero counts as a success: it raises the unchanged 9 and queues a save.
    for (const Case c : {Case{5, 5, true, 0}, Case{4, 5, false, 4}, Case{9, 0, true, 9}, Case{0, 1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.held) + " - " + std::to_string(c.spend));
        // Coins and cups get the same amount, so one expected value serves both currencies.
        Give(c.held, c.held);
        Listen();
        // The lists live as long as the fixture and would still hold the previous case's values.
        coinEvents.clear();
        cupEvents.clear();
        EXPECT_EQ(Now(User().TrySpendCoinsAsync(c.spend)), c.ok);
        EXPECT_EQ(Now(User().TrySpendCupsAsync(c.spend)), c.ok);
        EXPECT_EQ(User().GetCoinsAsync().Result(), c.left);
        EXPECT_EQ(User().GetCupsAsync().Result(), c.left);
        EXPECT_EQ(coinEvents, c.ok ? std::vector<int>{c.left} : std::vector<int>{});
        EXPECT_EQ(cupEvents, c.ok ? std::vector<int>{c.left} : std::vector<int>{});
        // This must be read before the frame is stepped, since the frame writes the save and
        // clears the flag.
        EXPECT_EQ(restore->SavePending(), c.ok);
        Frames(1);
        // After a refused spend the file still holds the amount that Give saved.
        EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).coins, c.left);
    }
}

TEST_F(UserProfileTest, AddingRaisesTheNewCountAndSavesIt) {
    Give(10, 1);
    Listen();
    EXPECT_TRUE(Now(User().TryAddCoinsAsync(25)));
    EXPECT_TRUE(Now(User().TryAddCupsAsync(3)));
    // Events carry the new total, not the amount added: 10 + 25 gives 35, and 1 + 3 gives 4 for
    // the cups.
    EXPECT_EQ(coinEvents, std::vector<int>{35});
    EXPECT_EQ(cupEvents, std::vector<int>{4});
    Frames(1);
    const auto saved = Read<UserProfileSnapshot>(EType::ProfileUser);
    EXPECT_EQ(saved.coins, 35);
    EXPECT_EQ(saved.cups, 4);
}

TEST_F(UserProfileTest, NegativeOrOverflowingAmountsAreRefusedAndCreateNoMoney) {
    Give(10, 3);
    Listen();
    auto& u = User();
    // The exception leaves the call itself: no result is taken from the task here, so an error
    // stored inside the task would go unnoticed.
    EXPECT_THROW(u.TrySpendCoinsAsync(-100), Engine::ArgumentError);
    EXPECT_THROW(u.TrySpendCupsAsync(-1), Engine::ArgumentError);
    EXPECT_THROW(u.TryAddCoinsAsync(-5), Engine::ArgumentError);
    EXPECT_THROW(u.TryAddCupsAsync(-5), Engine::ArgumentError);
    // With 10 coins held, adding the largest int can't be represented. It is refused instead of
    // wrapping round to a negative balance.
    EXPECT_THROW(u.TryAddCoinsAsync(std::numeric_limits<int>::max()), Engine::ArgumentError);
    EXPECT_EQ(u.GetCoinsAsync().Result(), 10);
    EXPECT_EQ(u.GetCupsAsync().Result(), 3);
    EXPECT_TRUE(coinEvents.empty() && cupEvents.empty());
    EXPECT_FALSE(restore->SavePending());
}

TEST_F(UserProfileTest, SpendingFromTheMaximumOfCupsStartsTheRefillTimer) {
    User().SetMaxCupsSource([] { return 5; });
    struct Case {
        int held, spend;
        bool starts;
    };
    // The timer starts when a spend takes the count from at least the maximum to below it. With a
    // maximum of 5, 5 - 1 and 6 - 2 both end at 4 and start it; 6 - 1 is still full, and 4 - 1
    // began below the maximum, so its timer is left alone.
    for (const Case c : {Case{5, 1, true}, Case{4, 1, false}, Case{5, 2, true}, Case{6, 2, true}, Case{6, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.held) + " - " + std::to_string(c.spend));
        // Also resets the cup timestamp to 0, so a start time from the previous case can't be
        // mistaken for a new one.
        Give(0, c.held);
        const auto before = DateTime::Now();
        ASSERT_TRUE(Now(User().TrySpendCupsAsync(c.spend)));
        if (c.starts) {
            EXPECT_GE(User().TimeCupUsed(), before);
        } else {
            EXPECT_EQ(User().TimeCupUsed().ticks, 0);
        }
    }
}

TEST_F(UserProfileTest, FinishedEpisodesAreRecordedOncePerStoryInLowerCase) {
    Engine::ScopedLogCapture log;
    auto& u = User();
    // The name is compared in lower case, but the log line keeps the spelling the caller gave.
    EXPECT_TRUE(u.RegisterEpisodeVisited("Street", "1"));
    EXPECT_FALSE(u.RegisterEpisodeVisited("STREET", "1"));
    EXPECT_TRUE(u.RegisterEpisodeVisited("other", "1"));
    EXPECT_TRUE(u.RegisterEpisodeVisited("street", "2"));
    EXPECT_TRUE(log.Contains("Story 'Street' Ep '1' firstTime True"));
    EXPECT_TRUE(log.Contains("Story 'STREET' Ep '1' firstTime False"));
    EXPECT_FALSE(restore->SavePending());  // the reward that follows saves
    // Each story has one entry, with its episodes appended after slashes: "street" with 1 and 2
    // becomes "street/1/2". Stories stay in the order they were first seen.
    EXPECT_EQ(u.TakeSnapshot().endedEpisodes, (std::vector<std::string>{"street/1/2", "other/1"}));
}

TEST_F(UserProfileTest, ACheckpointIsSavedTheFirstTimeOnly) {
    User().RegisterEnteredScene("onboarding_appstart");
    EXPECT_TRUE(User().HasEnteredScene("onboarding_appstart"));
    // Writes the first registration, so the check after the second one can't see a save left over
    // from it.
    Frames(1);
    User().RegisterEnteredScene("onboarding_appstart");
    EXPECT_FALSE(restore->SavePending());
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser).enteredScenes,
              std::vector<std::string>{"onboarding_appstart"});
}

TEST_F(UserProfileTest, CheckpointsFromTheFileAreKeptOnceInTheirFirstOrder) {
    UserProfileSnapshot s;
    // Later repeats are dropped: b, a, b, c, a becomes b, a, c. A checkpoint registered afterwards
    // goes to the end.
    s.enteredScenes = {"b", "a", "b", "c", "a"};
    User().ApplySnapshot(s);
    EXPECT_EQ(User().TakeSnapshot().enteredScenes, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(User().HasEnteredScene("c"));
    EXPECT_FALSE(User().HasEnteredScene("d"));
    User().RegisterEnteredScene("d");
    EXPECT_EQ(User().TakeSnapshot().enteredScenes, (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST_F(UserProfileTest, ApplyingASnapshotRaisesNoEventsAndSavesOnceAtTheEndOfTheFrame) {
    // The language table must exist before the snapshot is applied, because applying also switches
    // the active language, which is checked below.
    Kalvo::Managers::UILocalizationManager loc("key,en,ru\nHELLO,Hello,Privet\n");
    Listen();
    UserProfileSnapshot s;
    // The numeric fields all get different values, so two of them swapped on the way in or out
    // would show in the comparisons.
    s.coins = 44;
    s.cups = 3;
    s.lg = "ru";
    s.lastTimeEntered = 638000000000000000;
    s.timeCupUsed = 638000000010000000;
    s.timeRewardedAds = 5;
    s.timeOfferOfTheDayBought = 6;
    s.notificationId = 12;
    s.enteredScenes = {"a", "b"};
    s.endedEpisodes = {"street/1"};
    Engine::ScopedLogCapture log;
    User().ApplySnapshot(s);
    EXPECT_TRUE(coinEvents.empty() && cupEvents.empty());
    EXPECT_EQ(loc.LangID(), "ru");
    EXPECT_EQ(User().TakeSnapshot(), s);
    Frames(1);
    // Many fields changed, yet they share one write.
    EXPECT_EQ(LinesWith(log, "~~~v WRITE ProfileUser").size(), 1u);
    EXPECT_EQ(Read<UserProfileSnapshot>(EType::ProfileUser), s);
}

TEST_F(UserProfileTest, AnEmptyOrUnknownLanguageSelectsTheDefaultOneAndTheRestStillApplies) {
    Kalvo::Managers::UILocalizationManager loc("key,en,ru\nHELLO,Hello,Privet\n");
    const std::string fallback = Kalvo::Localization::LocalizationDefault::SystemLangID();
    for (const char* lg : {"", "xx"}) {
        SCOPED_TRACE(lg);
        UserProfileSnapshot s;
        s.coins = 7;
        s.lg = lg;
        s.notificationId = 3;
        Engine::ScopedLogCapture log;
        ASSERT_NO_THROW(User().ApplySnapshot(s));
        // The first character tells the two cases apart: the message is expected for the unknown
        // code only, and an empty language falls back without it.
        EXPECT_EQ(*lg != '\0', log.Contains("user profile language 'xx' is not available"));
        EXPECT_EQ(User().NotificationId(), 3);
        Frames(1);
        const auto saved = Read<UserProfileSnapshot>(EType::ProfileUser);
        // The file gets the language actually selected, not the unusable one from the snapshot.
        EXPECT_EQ(saved.lg, fallback);
        EXPECT_EQ(saved.coins, 7);
    }
}

}  // namespace
