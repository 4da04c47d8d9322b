#pragma once
// What the player asked of the kalvo executable on its command line.
#include <optional>
#include <string>
#include <vector>

namespace Kalvo::App {

enum class FrontEnd { Window, Terminal, Headless };

struct Options {
    FrontEnd frontEnd = FrontEnd::Window;
    long long frames = -1;  // stop after this many frames; -1 runs until quit
    std::string dataDir;
    std::string contentDir;
    bool demoUi = false;
    std::string story;       // a compiled story to play on the dialog screen
    std::string screenshot;  // a PNG of what the screen shows when the program ends
    int width = 0, height = 0;  // the window's size in points; 0: the stage fitted to the display
    bool fullscreen = false;
    std::string language;  // "en", "ru"; empty: the player's own
    bool fast = false;     // taps through every line
    bool fresh = false;    // forget saves and settings first: a first start
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns nothing and sets `error` to a message for the player.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string Usage();

}  // namespace Kalvo::App
