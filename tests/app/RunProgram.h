#pragma once
// Runs one of the built programs (KALVO_BINARY_DIR/bin/<name>) through the shell and collects its
// exit status and its output (stdout and stderr together). A program still running after a
// minute is stopped and counts as failed, so a hang fails its test instead of the whole run.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace KalvoTest {

struct ProgramRun {
    int status = -1;  // -1 when the program did not exit normally
    std::string out;
};

inline std::string ProgramPath(const std::string& name) { return std::string(KALVO_BINARY_DIR) + "/bin/" + name; }

// Runs a shell command line as it is, output collected the same way.
inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline ProgramRun RunProgram(const std::string& name, const std::string& args) {
    return RunCommand("timeout 60 " + ProgramPath(name) + " " + args);
}

}  // namespace KalvoTest
