#pragma once
// The authored reward table: what each kind of reward pays, and the cup cap and period the cup
// timer refills by. Built-in resource "reward-info-provider".
#include <memory>
#include <string_view>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/economy/ERewardType.h"

namespace Kalvo::Model::DB {

struct Reward {
    ERewardType type = ERewardType::ChapterComplete;
    int cups = 0;
    int coins = 0;

    void Fields(Engine::Visitor& v) { v("type", type)("cups", cups)("coins", coins); }
    friend bool operator==(const Reward&, const Reward&) = default;
};

class RewardsInfoProvider {
public:
    static constexpr std::string_view kResourcePath = "reward-info-provider";

    int _maxCups = 2;
    int _secondsPerCup = 20;
    std::vector<Reward> _rewards;

    // The resource; InvalidProgramError when it is missing.
    static std::shared_ptr<RewardsInfoProvider> Load();
    // The first entry of the type; ArgumentError "Reward not found <type>" when there is none.
    const Reward& GetReward(ERewardType type) const;

    void Fields(Engine::Visitor& v) { v("_maxCups", _maxCups)("_secondsPerCup", _secondsPerCup)("_rewards", _rewards); }
};

}  // namespace Kalvo::Model::DB
