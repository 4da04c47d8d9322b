#pragma once
// The branch explorer: plays a story many times with the ink runtime alone, each seed picking the
// options and the answers of the inventory tests (yes or no; for the text ones, a text the story
// compares the answer with, or none) by the autoplay rule, and counts which lines and
// options the plays reached, how long each route takes to read and, with the economy, what its
// premium options cost against what a player who never pays has earned by then.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/kalvo-lint/StoryReader.h"

namespace Kalvo::Autoplay {

// What a player who never pays receives: the fresh profile's coins and the reward table's coins.
struct FreeCoins {
    int start = 0;
    int daily = 0;            // on the first start of each day; a route plays one episode a day
    int chapterComplete = 0;  // the first end of each episode
    int advert = 0;           // each rewarded advert watched
};

struct Spend {
    std::string item;  // the premium item
    int price = 0;
    int episode = 1;   // the episode being played, counting from 1
    int spentSoFar = 0;  // this route's coins up to and with this one
    int earnedByThen = 0;
    int AdvertsShort(int advertCoins) const;  // adverts needed to make up the difference, 0 if none
};

struct Route {
    std::vector<std::uint32_t> seeds;  // every seed that played it
    std::vector<int> picks;            // the option index at each choice point
    std::vector<std::string> taken;    // and its text
    int lines = 0;                     // lines shown (commands excluded)
    double readingSeconds = 0;
    int episodesEnded = 0;
    std::vector<Spend> spends;
    std::string end;  // "story", "bound" (the line bound was hit) or the runtime's error
};

struct Exploration {
    KalvoLint::StoryText text;
    std::vector<int> lineRoutes;    // by line index: how many routes reached it
    std::vector<int> optionRoutes;  // by option index
    std::vector<Route> routes;      // distinct routes in the order their first seed found them
    FreeCoins coins;
    bool economy = false;
    std::map<std::string, int> prices;  // the premium items' prices
};

struct ExploreSettings {
    std::uint32_t firstSeed = 1;
    int seeds = 64;
    long maxLines = 100000;  // per route, against stories that loop forever
    bool economy = false;
    FreeCoins coins;
    std::map<std::string, int> prices;
};

// A quick reader: so many words a minute, then a tap; a title card stays up for three seconds.
inline constexpr double kWordsPerMinute = 250;
inline constexpr double kSecondsPerTap = 0.5;
inline constexpr double kTitleSeconds = 3;

// Seconds a player takes over one line shown: reading its words and tapping on.
double ReadingSeconds(const std::string& text, bool title);

// Fails with the runtime's Ink::FormatError when the text is not a compiled story.
Exploration Explore(const std::string& storyJson, const ExploreSettings& settings);

}  // namespace Kalvo::Autoplay
