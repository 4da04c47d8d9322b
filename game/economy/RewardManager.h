#pragma once
// Grants the free currency: the daily reward, the cups the timer refilled, the chapter reward and
// the rewarded advert's reward, from the authored table into the user profile's balances.
#include <memory>

#include "engine/async/Task.h"
#include "game/core/Manager.h"
#include "game/economy/RewardsInfoProvider.h"

namespace Kalvo::Managers {

class RewardManager final : public Manager {
public:
    using ERewardType = Model::DB::ERewardType;
    using Reward = Model::DB::Reward;

    // Reads the table once; tells the user profile its cup cap.
    RewardManager();
    explicit RewardManager(std::shared_ptr<Model::DB::RewardsInfoProvider> provider);

    const Model::DB::RewardsInfoProvider& InfoProvider() const { return *_provider; }
    int MaxCups() const { return _provider->_maxCups; }
    int SecondsPerCup() const { return _provider->_secondsPerCup; }

    // ArgumentError "Reward not found <type>" for a type the table lacks.
    const Reward& GetReward(ERewardType type) const { return _provider->GetReward(type); }
    // Adds the reward's coins, then its cups.
    Engine::Task<> GiveReward(ERewardType type);
    // True when today differs from the day of the last start (and the daily reward was given);
    // the last start becomes now either way.
    Engine::Task<bool> CheckDailyRewardsAsync();
    // Adds the cups the timer earned since the last refill, up to the cap; the whole elapsed
    // periods are consumed, also those beyond the cap.
    Engine::Task<> CheckAccumulatedCupsAsync();

private:
    std::shared_ptr<Model::DB::RewardsInfoProvider> _provider;
};

}  // namespace Kalvo::Managers
