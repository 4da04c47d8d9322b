#include "engine/core/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace Engine {

int RunChildProcess(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        if (error) *error = "no program named";
        return -1;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); rc != 0) {
        if (error) *error = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno == EINTR) continue;
        if (error) *error = "lost " + argv[0] + ": " + std::strerror(errno);
        return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (error) *error = argv[0] + " was stopped by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

}  // namespace Engine
