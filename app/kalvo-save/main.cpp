// kalvo-save: decode, encode and check the game's save files.
#include <iostream>

#include "game/persistence/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Kalvo::Persistence::SaveTool::Run(args, std::cin, std::cout, std::cerr);
}
