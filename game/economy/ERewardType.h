#pragma once
// The ways free currency reaches the player, as the reward table and the log name them.
#include <string>

namespace Kalvo::Model::DB {

enum class ERewardType { ChapterComplete = 0, AdWatched = 1, Daily = 2, CupTimer = 3 };

// "ChapterComplete", ...; the number for a value outside the enumeration.
std::string ToString(ERewardType type);

}  // namespace Kalvo::Model::DB
