/*
 * Moves rewards from the authored table into the user profile's balances. The daily check compares
 * calendar dates and ends in GiveReward, which looks the type up and awaits the coin and cup
 * additions one after the other. The cup timer uses no table entry: it works from the cap, the
 * period and the time stored in the profile.
 */
#include "game/economy/RewardManager.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

namespace {

constexpr std::string_view kColor = "#0072bc";

Model::UserProfile& User() {
    auto* profile = Manager::Profile();
    if (!profile) throw Engine::InvalidOperationError("no ProfileManager is registered to hold the rewards");
    return profile->User();
}

}  // namespace

RewardManager::RewardManager() : RewardManager(Model::DB::RewardsInfoProvider::Load()) {}

RewardManager::RewardManager(std::shared_ptr<Model::DB::RewardsInfoProvider> provider)
    : Manager(this), _provider(std::move(provider)) {
    // The cap is captured by value, so the profile can go on asking for it without holding on to
    // this manager or the table.
    if (auto* profile = Manager::Profile())
        profile->User().SetMaxCupsSource([max = _provider->_maxCups] { return max; });
}

Engine::Task<> RewardManager::GiveReward(ERewardType type) {
    const Reward reward = GetReward(type);
    if (reward.coins > 0) co_await User().TryAddCoinsAsync(reward.coins);
    if (reward.cups > 0) co_await User().TryAddCupsAsync(reward.cups);
    CLog::Info("RewardGiven: " + Model::DB::ToString(type) + " cups:" + std::to_string(reward.cups) +
                   " coins: " + std::to_string(reward.coins),
               kColor);
}

Engine::Task<bool> RewardManager::CheckDailyRewardsAsync() {
    const auto now = Utils::DateTime::Now();
    // Dates are compared, not elapsed hours: a start at 23:59 and the next at 00:01 fall on
    // different days.
    const bool granted = now.Date() != User().TimeAppOpened().Date();
    if (granted) co_await GiveReward(ERewardType::Daily);
    // Stored only after the reward, so an exception from GiveReward leaves the old day in place
    // and the next check tries again.
    User().TimeAppOpened(now);
    co_return granted;
}

Engine::Task<> RewardManager::CheckAccumulatedCupsAsync() {
    auto& user = User();
    const int cups = co_await user.GetCupsAsync();
    const int needed = MaxCups() - cups;
    long long accumulated = 0;
    int given = 0;
    // The period is a divisor below and must be positive. With a full balance the stored time is
    // left as it is.
    if (needed > 0 && SecondsPerCup() > 0) {
        const double elapsed = Utils::DateTime::Now().SecondsSince(user.TimeCupUsed());
        accumulated = static_cast<long long>(std::floor(elapsed / SecondsPerCup()));
        if (accumulated > 0) {
            given = static_cast<int>(std::min<long long>(needed, accumulated));
            co_await user.TryAddCupsAsync(given);
            // Advancing by whole periods keeps the remainder. With a period of 20 s, a cap of 2, 1
            // cup held and 50 s elapsed, 2 periods count, 1 cup is given, the time moves 40 s and
            // 10 s remain towards the next.
            user.TimeCupUsed(user.TimeCupUsed().AddSeconds(static_cast<double>(accumulated) * SecondsPerCup()));
        }
    }
    CLog::Info("CupsNeeded: " + std::to_string(needed) + ", AccumulatedCups: " + std::to_string(accumulated) +
                   ", GivenCups: " + std::to_string(given),
               kColor);
}

}  // namespace Kalvo::Managers
