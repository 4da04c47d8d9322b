#pragma once
// The per-user folders of the XDG convention: data (saves) in $XDG_DATA_HOME/kalvo, falling back
// to ~/.local/share/kalvo, and config (preferences) in $XDG_CONFIG_HOME/kalvo, falling back to
// ~/.config/kalvo. --data-dir and tests override them. Folders are made when first asked for.
#include <filesystem>

namespace Engine {

class Paths {
public:
    static std::filesystem::path DataDir();
    static std::filesystem::path ConfigDir();
    // An empty path restores the default.
    static void SetDataDir(std::filesystem::path dir);
    static void SetConfigDir(std::filesystem::path dir);
    // Takes "--data-dir DIR" or "--data-dir=DIR" from a command line; true when found.
    // It overrides both folders, config in DIR/config.
    static bool ApplyCommandLine(int argc, const char* const* argv);
};

}  // namespace Engine
