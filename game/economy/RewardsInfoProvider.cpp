/*
 * Fetches the reward table from the resources and searches it by reward type, throwing when either
 * the table or the entry is absent.
 */
#include "game/economy/RewardsInfoProvider.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace Kalvo::Model::DB {

std::shared_ptr<RewardsInfoProvider> RewardsInfoProvider::Load() {
    auto provider = Engine::Resources::Load<RewardsInfoProvider>(kResourcePath);
    if (!provider) throw Engine::InvalidProgramError("can't find resource '" + std::string(kResourcePath) + "'");
    return provider;
}

const Reward& RewardsInfoProvider::GetReward(ERewardType type) const {
    // Entries are tried in table order, and the result refers into _rewards, so changing that
    // vector invalidates it.
    for (const auto& r : _rewards)
        if (r.type == type) return r;
    throw Engine::ArgumentError("Reward not found " + ToString(type));
}

}  // namespace Kalvo::Model::DB
