#pragma once
// Starts a desktop tool (notify-send, xdg-open) as a child process, its arguments passed as they
// are: no shell reads them, so no text a player or a story wrote can become a command.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DesktopCommand {
public:
    // The tool's full path from $PATH, or nothing when it is not installed.
    static std::optional<std::filesystem::path> Find(std::string_view program);
    // Starts argv[0] (found in $PATH) with the other arguments and does not wait for it; false when
    // it is not installed or cannot be started. Finished children are reaped on later calls.
    static bool Start(const std::vector<std::string>& argv);
};

}  // namespace Engine
