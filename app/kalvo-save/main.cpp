// kalvo-save: decode, encode and check the game's save files, and tell whether restore points
// saved by one build of a story play on in another.
#include <iostream>

#include "app/kalvo-save/SaveCompat.h"
#include "game/persistence/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "compat") return Kalvo::SaveCompat::RunCompat(args, std::cout, std::cerr);
    return Kalvo::Persistence::SaveTool::Run(args, std::cin, std::cout, std::cerr);
}
