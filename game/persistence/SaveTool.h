#pragma once
// The save-file tool behind `kalvo-save`: decode a file to its JSON, encode JSON into a file the
// way the game writes it, and check every save of a data folder. The key is the game's SaveKey().
#include <iosfwd>
#include <string>
#include <vector>

namespace Kalvo::Persistence {

class SaveTool {
public:
    // Exit codes: 0 done (check: every file readable), 1 a damaged or unreadable file, 2 bad usage
    // (a key of the wrong length included) or an I/O failure. "--help" prints the usage and exits 0.
    static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
    static const char* Usage();
};

}  // namespace Kalvo::Persistence
