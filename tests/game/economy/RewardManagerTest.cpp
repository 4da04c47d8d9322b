/*
 * Runs the reward manager against a test profile on the virtual clock: the daily reward, cups that
 * refill with time, rewards given by type, and the shipped table. A test typically puts balances
 * or time stamps into a known state, awaits a check and reads the balances back. Unless a test
 * swaps the manager, the numbers come from the small table of EconomyWorld, with a cap of 2 cups
 * and 20 seconds per cup.
 */
#include "game/economy/RewardManager.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

using KalvoTest::EconomyWorld;
using Kalvo::Model::DB::ERewardType;
using Kalvo::Model::DB::RewardsInfoProvider;

class RewardManagerTest : public EconomyWorld {};

TEST_F(RewardManagerTest, TheDailyRewardComesOnceOnTheFirstStartOfEachDay) {
    // Yesterday evening: today's first check pays.
    User().TimeAppOpened(kNoon.AddSeconds(-13 * 3600));
    // Thirteen hours before noon is 23:00 of the day before. Less than 24 hours have passed, so it
    // is the change of date that counts.
    EXPECT_TRUE(Await(rewards->CheckDailyRewardsAsync()));
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Cups(), 1);
    // The paying check moves the stamp to now, and that is why the next check on the same day pays
    // nothing.
    EXPECT_EQ(User().TimeAppOpened(), DateTime::Now());
    EXPECT_FALSE(Await(rewards->CheckDailyRewardsAsync()));
    EXPECT_EQ(Coins(), 40);

    // Across midnight on the running clock, 20 seconds later.
    DateTime::SetNow(kNoon.AddSeconds(12 * 3600 - 10));
    // The clock stands at 23:59:50, still the day already paid for. Twenty seconds later it is
    // 00:00:10 and a second 40 coins fall due, 80 in all.
    EXPECT_FALSE(Await(rewards->CheckDailyRewardsAsync()));
    Seconds(20);
    EXPECT_TRUE(Await(rewards->CheckDailyRewardsAsync()));
    EXPECT_EQ(Coins(), 80);
}

// One row of the refill table: cups at the start, seconds since the last stamp, then the expected
// cups, the seconds by which the stamp moves, and a part of the log line.
struct CupCase {
    const char* name;
    int cups;
    double elapsed;
    int cupsAfter;
    double stampAdvance;
    const char* log;
};

class AccumulatedCups : public EconomyWorld, public ::testing::WithParamInterface<CupCase> {};

TEST_P(AccumulatedCups, RefillUpToTheCapAndConsumeEveryWholePeriod) {
    const CupCase& c = GetParam();
    SetCups(c.cups);
    // Set after SetCups, because spending cups can write the same stamp.
    const DateTime stamp = DateTime::Now().AddSeconds(-c.elapsed);
    User().TimeCupUsed(stamp);
    Engine::ScopedLogCapture log;
    Await(rewards->CheckAccumulatedCupsAsync());
    EXPECT_EQ(Cups(), c.cupsAfter);
    // The stamp moves by whole periods, not to the present. After 65 seconds it advances by 3 x 20
    // = 60, and the remaining 5 seconds count towards the next cup.
    EXPECT_DOUBLE_EQ(User().TimeCupUsed().SecondsSince(stamp), c.stampAdvance);
    EXPECT_TRUE(log.Contains(c.log)) << c.log;
}

// Cups beyond the cap are lost, but their time is used up: 3600 seconds make 180 periods, 2 cups
// are given and the stamp still moves by 3600. At or above the cap no periods are counted and the
// stamp stays. A stamp in the future, as after the clock was set back, gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccumulatedCups,
    ::testing::Values(CupCase{"OneShortThreePeriods", 1, 65, 2, 60, "CupsNeeded: 1, AccumulatedCups: 3, GivenCups: 1"},
                      CupCase{"EmptyOnePeriod", 0, 25, 1, 20, "CupsNeeded: 2, AccumulatedCups: 1, GivenCups: 1"},
                      CupCase{"EmptyLongAgo", 0, 3600, 2, 3600, "CupsNeeded: 2, AccumulatedCups: 180, GivenCups: 2"},
                      CupCase{"NotAWholePeriod", 1, 19, 1, 0, "CupsNeeded: 1, AccumulatedCups: 0, GivenCups: 0"},
                      CupCase{"AtTheCap", 2, 1000, 2, 0, "CupsNeeded: 0, AccumulatedCups: 0, GivenCups: 0"},
                      CupCase{"AboveTheCap", 3, 1000, 3, 0, "CupsNeeded: -1, AccumulatedCups: 0, GivenCups: 0"},
                      CupCase{"ClockSetBack", 0, -300, 0, 0, "GivenCups: 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardManagerTest, CupsEarnedWhileTheFramesRunAreGivenAtTheNextCheck) {
    SetCups(2);
    User().TrySpendCupsAsync(2).Result();  // from the cap: the refill period starts now
    EXPECT_EQ(User().TimeCupUsed(), DateTime::Now());
    Seconds(30);
    // At 30 seconds one period is complete. The stamp moves to 20 seconds, so the next cup is due
    // at 40; a stamp moved to the moment of the check would delay it to 50.
    Await(rewards->CheckAccumulatedCupsAsync());
    EXPECT_EQ(Cups(), 1);
    Seconds(9);  // 39 s in: the second period is not over
    Await(rewards->CheckAccumulatedCupsAsync());
    EXPECT_EQ(Cups(), 1);
    Seconds(2);
    Await(rewards->CheckAccumulatedCupsAsync());
    EXPECT_EQ(Cups(), 2);
}

TEST_F(RewardManagerTest, ARewardAddsItsCoinsAndCupsAndLogsBoth) {
    Engine::ScopedLogCapture log;
    int coinEvents = 0;
    auto c = User().OnCoinsUpdated.Connect([&](int) { ++coinEvents; });
    Await(rewards->GiveReward(ERewardType::CupTimer));
    EXPECT_EQ(Cups(), 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(coinEvents, 0);  // no coins: no change announced
    EXPECT_TRUE(log.Contains("RewardGiven: CupTimer cups:2 coins: 0"));
    Await(rewards->GiveReward(ERewardType::ChapterComplete));
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(rewards->GetReward(ERewardType::AdWatched).coins, 25);
}

TEST_F(RewardManagerTest, ATypeMissingFromTheTableIsAnArgumentErrorAndGrantsNothing) {
    auto table = Table();
    // Removes the CupTimer row, the last one of Table().
    table->_rewards.pop_back();
    rewards = std::make_unique<Kalvo::Managers::RewardManager>(table);
    try {
        // Await reads the task's result, which rethrows the error raised inside GiveReward.
        Await(rewards->GiveReward(ERewardType::CupTimer));
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Reward not found CupTimer");
    }
    EXPECT_EQ(Cups(), 0);
}

TEST_F(RewardManagerTest, AnEpisodeEndedTwicePaysItsChapterRewardOnce) {
    // As the episode-end command does: the reward follows the first registration only.
    for (int i = 0; i < 2; ++i)
        if (User().RegisterEpisodeVisited("redline", "ep1")) Await(rewards->GiveReward(ERewardType::ChapterComplete));
    // The second registration of the same episode returns false, so the sum is 60 and not 120.
    EXPECT_EQ(Coins(), 60);
}

TEST_F(RewardManagerTest, TheShippedTableHasEveryRewardAndGivesTheProfileItsCap) {
    rewards = std::make_unique<Kalvo::Managers::RewardManager>();
    for (auto type : {ERewardType::ChapterComplete, ERewardType::AdWatched, ERewardType::Daily, ERewardType::CupTimer}) {
        const auto& r = rewards->GetReward(type);
        // Each type needs a row that pays coins or cups; GetReward on a type without one would
        // throw.
        EXPECT_GT(r.coins + r.cups, 0) << ToString(type);
    }
    // Shows that the profile knows the cap of the new table. The cups are filled to it, the stamp
    // is cleared, and spending one cup from the cap has to start the refill period now.
    SetCups(rewards->MaxCups());
    User().TimeCupUsed(DateTime{});
    User().TrySpendCupsAsync(1).Result();
    EXPECT_EQ(User().TimeCupUsed(), DateTime::Now());
}

}  // namespace
