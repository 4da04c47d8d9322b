#pragma once
// What the player asked of the kalvo executable on its command line.
#include <optional>
#include <string>
#include <vector>

#include "game/dialog/ReadingSettings.h"

namespace Kalvo::App {

enum class FrontEnd { Window, Terminal, Headless };

struct Options {
    FrontEnd frontEnd = FrontEnd::Window;
    long long frames = -1;  // stop after this many frames; -1 runs until quit
    std::string dataDir;
    std::string contentDir;
    bool demoUi = false;
    bool store = false;      // open the store scene straight away
    std::string story;       // a compiled story to play on the dialog screen
    bool watch = false;      // story is an ink source to play and reload on every save
    std::string screenshot;  // a PNG of what the screen shows when the program ends
    // Reading settings to store before the game starts (kept for later starts too).
    std::optional<int> textSpeed;  // letters per second, 0 = at once
    std::optional<bool> autoAdvance, skipUnread, easyGestures, highContrast, reducedMotion;
    std::optional<View::DialogSystem::TimedChoices> timedChoices;
    std::optional<View::DialogSystem::TextSize> textSize;
    bool plain = false;  // the terminal for a screen reader: emotions and countdowns in words
    bool skip = false;  // start skipping lines read before
    int width = 0, height = 0;  // the window's size in points; 0: the stage fitted to the display
    bool fullscreen = false;
    std::string language;  // "en", "ru"; empty: the player's own
    bool fast = false;     // taps through every line
    bool fresh = false;    // forget saves and settings first: a first start
    std::string record;    // write the session's input and seed to this file
    std::string replay;    // play the session recorded in this file again
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns nothing and sets `error` to a message for the player.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string Usage();

// Stores the reading settings given on the command line with the device preferences, and starts
// skipping when asked; the terminal shows every line at once.
void ApplyReadingOptions(const Options& options, bool terminal);

}  // namespace Kalvo::App
