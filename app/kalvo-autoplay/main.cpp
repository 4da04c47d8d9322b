// kalvo-autoplay: plays the whole game, or one compiled story on the game's dialog screen, headless
// as a player would, and prints what it saw as JSON lines. Plays in a fresh temporary data folder
// unless told where.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/kalvo-autoplay/Autoplay.h"
#include "app/kalvo-autoplay/ExploreCommand.h"
#include "app/kalvo/GameSetup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Paths.h"
#include "engine/loop/Reset.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = Kalvo::Autoplay::ParseAutoplayOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "kalvo-autoplay: " << error << "\n" << Kalvo::Autoplay::AutoplayUsage();
        return 2;
    }
    if (options->help) {
        std::cout << Kalvo::Autoplay::AutoplayUsage();
        return 0;
    }
    if (options->explore) {
        // The story runtime alone: no screen, no saves.
        Engine::Resources::SetContentDir(Kalvo::App::ContentDirFor(options->contentDir));
        return Kalvo::Autoplay::RunExplore(*options, std::cout, std::cerr);
    }
    // Never the player's own saves unless asked.
    std::filesystem::path temporary;
    if (options->dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvo-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "kalvo-autoplay: cannot make a temporary data folder\n";
            return 1;
        }
        temporary = pattern;
        Engine::Paths::SetDataDir(temporary);
    } else {
        Engine::Paths::SetDataDir(options->dataDir);
        std::error_code ec;
        std::filesystem::create_directories(options->dataDir, ec);
    }
    // The device settings (quality, sound, reading) belong to the play as well: a fresh folder is a first start.
    Engine::Paths::SetConfigDir(Engine::Paths::DataDir() / "config");
    Engine::Resources::SetContentDir(Kalvo::App::ContentDirFor(options->contentDir));
    Kalvo::App::RegisterGameTypes();
    const int code = Kalvo::Autoplay::Play(*options, [](const std::string& line) { std::cout << line << std::endl; });
    Engine::Shutdown();
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return code;
}
