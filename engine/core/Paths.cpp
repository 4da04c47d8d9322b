/*
 * Resolves the data and config folders anew on each request: an override if one is set, else the
 * XDG variable, else a folder under HOME, or under the temporary directory when HOME is unset or
 * empty. The command line sets both overrides at once. It has to be applied before the first
 * request that it should redirect.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

std::filesystem::path g_dataDir, g_configDir;

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // The convention ignores relative values.
    if (value && *value && std::filesystem::path(value).is_absolute()) return std::filesystem::path(value) / "kalvo";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallback / "kalvo";
}

std::filesystem::path Ensure(std::filesystem::path dir) {
    std::error_code ec;
    // Errors stay in ec and the path is returned regardless, so a folder that could not be made
    // shows up only when the caller uses it.
    if (!std::filesystem::is_directory(dir, ec)) std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace

std::filesystem::path Paths::DataDir() {
    return Ensure(g_dataDir.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : g_dataDir);
}

std::filesystem::path Paths::ConfigDir() {
    return Ensure(g_configDir.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : g_configDir);
}

void Paths::SetDataDir(std::filesystem::path dir) { g_dataDir = std::move(dir); }
void Paths::SetConfigDir(std::filesystem::path dir) { g_configDir = std::move(dir); }

bool Paths::ApplyCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        std::string value;
        // A flag with nothing after it gives an empty value and ends in the ArgumentError below.
        // In the joined form the value starts after the "=", so "--data-dir=/s" gives "/s".
        if (a == flag) value = i + 1 < argc ? argv[i + 1] : "";
        else if (a.starts_with("--data-dir=")) value = std::string(a.substr(flag.size() + 1));
        else continue;
        if (value.empty()) throw ArgumentError("--data-dir needs a folder");
        // Made absolute now, so that a later change of the working directory does not move the
        // folders.
        std::filesystem::path dir = std::filesystem::absolute(value);
        SetDataDir(dir);
        SetConfigDir(dir / "config");
        return true;
    }
    return false;
}

}  // namespace Engine
