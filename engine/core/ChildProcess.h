#pragma once
// Runs another program by its argument vector, never through a shell, and waits for it. Its
// standard streams are ours, so what it prints reaches the user as it is.
#include <string>
#include <vector>

namespace Engine {

// The exit status; -1 when it could not be started (`error` says why) or did not exit normally.
// argv[0] is looked up on PATH unless it holds a slash. With `errorFile`, what the program writes
// to its standard error goes to that file instead.
int RunChildProcess(const std::vector<std::string>& argv, std::string* error = nullptr, const std::string& errorFile = {});

}  // namespace Engine
