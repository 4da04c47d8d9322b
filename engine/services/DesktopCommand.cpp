/*
 * Looks a program up in $PATH, spawns it directly with posix_spawn and remembers its process id.
 * That list of ids is the state shared between calls: each Start first sweeps out the children
 * that have ended, even if it then starts nothing itself.
 */
#include "engine/services/DesktopCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace Engine {

namespace {
// Only our own children are reaped: other code of the process waits on its own.
std::vector<pid_t>& Children() {
    static std::vector<pid_t>& children = *new std::vector<pid_t>;
    return children;
}
}  // namespace

std::optional<std::filesystem::path> DesktopCommand::Find(std::string_view program) {
    // A name with a slash is refused, so a caller cannot name a path and bypass the search.
    if (program.empty() || program.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        // Empty entries are skipped: "/usr/bin::/bin" gives two folders, not the current one as
        // well.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

bool DesktopCommand::Start(const std::vector<std::string>& argv) {
    // Children that have ended since the last start; the game never waits on them.
    std::erase_if(Children(), [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
    if (argv.empty()) return false;
    const auto program = Find(argv[0]);
    if (!program) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the caller's strings, which outlive the spawn call; the null after
    // them marks the end of the list.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program->c_str(), nullptr, nullptr, args.data(), environ) != 0) return false;
    Children().push_back(pid);
    return true;
}

}  // namespace Engine
