#pragma once
// The share sheet of a desktop: a shared screenshot becomes a PNG file in the player's pictures
// folder, and the caller learns where. The front end that draws the screen installs the capture.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class ShareService {
public:
    // Draws the current screen at `scale` times its size into a PNG file; false when it cannot.
    using ScreenCapture = std::function<bool(const std::filesystem::path& png, int scale)>;
    // None uninstalls it (the front end goes away).
    static void SetScreenCapture(ScreenCapture capture);

    // $XDG_PICTURES_DIR, else the pictures folder named in $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures.
    static std::filesystem::path PicturesDir();
    // Writes the screen as `fileName` into the pictures folder ("Image-2.png" and so on when the
    // name is taken) and answers the file, or nothing when there is no screen or no folder to write.
    static std::optional<std::filesystem::path> ShareScreenshot(const std::string& fileName, int scale);
};

}  // namespace Engine
