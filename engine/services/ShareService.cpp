/*
 * Saves a screenshot through a capture function that the front end installs. ShareScreenshot finds
 * the pictures folder, creates it when needed, picks a file name not yet taken and lets the
 * capture write there. Each failure it handles is logged as a warning and answered with nothing.
 */
#include "engine/services/ShareService.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {

ShareService::ScreenCapture& Capture() {
    static ShareService::ScreenCapture capture;
    return capture;
}

// An unset or empty HOME falls back to the temporary folder.
std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it; only $HOME is expanded.
std::optional<std::filesystem::path> FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base = config && *config ? std::filesystem::path(config) : Home() / ".config";
    std::ifstream in(base / "user-dirs.dirs");
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        // With HOME=/home/player, "$HOME/Pictures" in quotes loses the quotes here and becomes
        // /home/player/Pictures on the next line, where 5 is the length of "$HOME".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) value = Home().string() + value.substr(5);
        // A relative value is passed over and the search goes on with the next line.
        if (std::filesystem::path(value).is_absolute()) return std::filesystem::path(value);
    }
    return std::nullopt;
}

// Numbering starts at 2 and goes before the extension: when Image.png and Image-2.png exist, the
// answer is Image-3.png.
std::filesystem::path FreeName(const std::filesystem::path& dir, const std::string& fileName) {
    const std::filesystem::path name(fileName);
    std::filesystem::path path = dir / name;
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = dir / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    return path;
}

}  // namespace

void ShareService::SetScreenCapture(ScreenCapture capture) { Capture() = std::move(capture); }

std::filesystem::path ShareService::PicturesDir() {
    // A relative path in the variable is ignored, as in the file.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env && std::filesystem::path(env).is_absolute())
        return env;
    if (auto dir = FromUserDirs()) return *dir;
    return Home() / "Pictures";
}

std::optional<std::filesystem::path> ShareService::ShareScreenshot(const std::string& fileName, int scale) {
    if (!Capture()) {
        Log::Write(LogLevel::Warning, "share: there is no screen to capture");
        return std::nullopt;
    }
    const std::filesystem::path dir = PicturesDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path path = FreeName(dir, fileName);
    // The folder's error is tested only now so that the warning can name the full path; the
    // capture is not called after such an error.
    if (ec || !Capture()(path, scale)) {
        Log::Write(LogLevel::Warning, "share: cannot write " + path.string());
        return std::nullopt;
    }
    Log::Write(LogLevel::Info, "share: the screenshot is in " + path.string());
    return path;
}

}  // namespace Engine
