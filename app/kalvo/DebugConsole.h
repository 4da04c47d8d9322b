#pragma once
// The author's debug console: one command line in, the lines of its answer out. It reaches the
// running game through its managers; a command the game cannot do now says why. The window's
// console panel and the terminal's ":" lines both run their commands here.
#include <string>
#include <vector>

namespace Kalvo::App {

class DebugConsole {
public:
    // "help" lists the commands. Never throws: a failure is the answer.
    std::vector<std::string> Run(const std::string& line);
};

}  // namespace Kalvo::App
