/*
 * Spawns the program, waits for it and folds the outcome into one int: 0 to 255 is the program's
 * own exit status, and -1 covers an empty vector, a failed start, a failed wait and death by a
 * signal.
 */
#include "engine/core/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace Engine {

int RunChildProcess(const std::vector<std::string>& argv, std::string* error, const std::string& errorFile) {
    if (argv.empty()) {
        if (error) *error = "no program named";
        return -1;
    }
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the call; the spawn interface asks for char*
    // but does not write through it.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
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
