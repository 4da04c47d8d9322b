#pragma once
// What kalvo-autoplay was asked on its command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kalvo::Autoplay {

struct AutoplayOptions {
    std::string story;     // empty: the whole game, from its start scene
    int episodes = -1;     // the whole game ends at the hub after this many episode ends; -1: the story's end
    std::uint32_t seed = 1;
    long long lines = -1;  // stop after this many story commands; -1 plays to the end
    std::string dataDir;   // empty: a fresh temporary folder
    std::string contentDir;
    std::string language;
    bool help = false;
    // The branch explorer: plays `seeds` seeds from `seed` with the ink runtime and writes
    // `report`.txt and `report`.html (default: next to the story, "<story>.coverage").
    bool explore = false;
    int seeds = 200;
    bool economy = false;
    std::string report;
};

// On a bad argument returns nothing and sets `error`.
std::optional<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args, std::string& error);
std::string AutoplayUsage();

}  // namespace Kalvo::Autoplay
