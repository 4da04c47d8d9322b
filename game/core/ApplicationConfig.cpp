/*
 * Gives access to the configuration asset and to values taken from it. buildNumber and activeCDN
 * go through Instance and so throw when the asset is missing; ClearDownloadCache uses the asset
 * catalog and does not need it.
 */
#include "game/core/ApplicationConfig.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "game/core/CLog.h"

namespace Kalvo::Model::DB {

std::string ApplicationConfig::CDN::active() const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With two urls, 0
    // and 1 are valid and 2 gives an empty string.
    if (activeIndex < 0 || static_cast<std::size_t>(activeIndex) >= urls.size()) return {};
    return urls[static_cast<std::size_t>(activeIndex)];
}

const ApplicationConfig& ApplicationConfig::Instance() {
    auto inst = Engine::Resources::Load<ApplicationConfig>("app-config");
    if (!inst) throw Engine::InvalidProgramError("can't find SO in Resources");
    return *inst;
}

std::string ApplicationConfig::buildNumber() { return std::to_string(Instance()._pub.versionNumber); }

std::string ApplicationConfig::activeCDN() {
    std::string address = Instance()._cdn.active();
    CLog::Info("CDN base url: '" + address + "'");
    return address;
}

bool ApplicationConfig::ClearDownloadCache() {
    const bool ok = Engine::Catalog().ClearCache();
    CLog::Info(std::string("Cleared downloaded bundle cache success: ") + (ok ? "True" : "False"), "green");
    return ok;
}

}  // namespace Kalvo::Model::DB
