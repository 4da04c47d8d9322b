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

inline ProgramRun RunProgram(const std::string& name, const std::string& args) {
    const std::string cmd = "timeout 60 " + std::string(KALVO_BINARY_DIR) + "/bin/" + name + " " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace KalvoTest
