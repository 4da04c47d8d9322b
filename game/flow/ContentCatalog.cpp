#include "game/flow/ContentCatalog.h"

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "game/core/ApplicationConfig.h"

namespace Kalvo::Managers {

void ConfigureContentCatalog() {
    // The engine reads an absent catalog as an empty one; the game could load nothing from it.
    const auto file = Engine::Resources::ContentDir() / "catalog.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw Engine::InvalidProgramError("no content catalog at " + file.string());
    Engine::Catalog().Configure({.remoteBaseUrl = Model::DB::ApplicationConfig::activeCDN()});
}

}  // namespace Kalvo::Managers
