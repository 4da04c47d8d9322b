/*
 * Gives each reward kind its enumerator's spelling as text, with a numeric fallback so that an
 * unknown value such as 9 still yields "9".
 */
#include "game/economy/ERewardType.h"

namespace Kalvo::Model::DB {

std::string ToString(ERewardType type) {
    switch (type) {
        case ERewardType::ChapterComplete: return "ChapterComplete";
        case ERewardType::AdWatched: return "AdWatched";
        case ERewardType::Daily: return "Daily";
        case ERewardType::CupTimer: return "CupTimer";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Kalvo::Model::DB
