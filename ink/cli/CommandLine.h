#pragma once
// The kalvo-ink command line: reads the arguments and the story file, then plays it.
#include <ostream>
#include <string>
#include <vector>

namespace Ink {

// args without the program name. Returns the exit status: 0 the play ran (or --help), 1 a story
// error or a failure of the program (out of memory), 2 bad arguments or unreadable input; the
// failures are explained on err. It throws nothing.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Ink
