#pragma once
// The content of "/uprof.dt": the user profile's record, keys in the file's order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Model {

struct UserProfileSnapshot : ISnapshot {
    int coins = 0;
    int cups = 0;
    std::string lg;
    std::int64_t lastTimeEntered = 0;  // ticks, local clock
    std::int64_t timeCupUsed = 0;
    std::int64_t timeRewardedAds = 0;
    std::int64_t timeOfferOfTheDayBought = 0;
    int notificationId = 0;
    std::vector<std::string> enteredScenes;
    std::vector<std::string> endedEpisodes;
    // Purchases already granted, by transaction id; last, so older readers skip it.
    std::vector<std::string> grantedTransactions;

    void Fields(Engine::Visitor& v) {
        v("coins", coins)("cups", cups)("lg", lg)("lastTimeEntered", lastTimeEntered)("timeCupUsed", timeCupUsed)(
            "timeRewardedAds", timeRewardedAds)("timeOfferOfTheDayBought", timeOfferOfTheDayBought)(
            "notificationId", notificationId)("enteredScenes", enteredScenes)("endedEpisodes", endedEpisodes);
        // Written only once there is one: a profile without purchases keeps the older file's bytes.
        if (v.Reading() || !grantedTransactions.empty()) v("grantedTransactions", grantedTransactions);
    }
    friend bool operator==(const UserProfileSnapshot&, const UserProfileSnapshot&) = default;
};

}  // namespace Kalvo::Model
