// kalvo-ink: plays a compiled ink story and writes the transcript as JSON lines.
#include <iostream>
#include <string>
#include <vector>

#include "ink/cli/CommandLine.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return Ink::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
