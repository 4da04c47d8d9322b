#include "game/flow/ContentCatalog.h"

#include "engine/assets/AssetCatalog.h"
#include "game/core/ApplicationConfig.h"

namespace Kalvo::Managers {

void ConfigureContentCatalog() { Engine::Catalog().Configure({.remoteBaseUrl = Model::DB::ApplicationConfig::activeCDN()}); }

}  // namespace Kalvo::Managers
