/*
 * Maps an asset type to its catalog address and reports failed loads. The LoadAsync templates run
 * ResolvePathType at the call itself, so a type without an address throws there and not through
 * the task; after a failed load they go through ReportFailure before yielding nullptr.
 */
#include "game/flow/AssetLocator.h"

#include "engine/core/TypeName.h"
#include "game/core/ManagerRegistry.h"

namespace Kalvo::Managers {

AssetLocator::AssetLocator() : Manager(this) {
    // Keyed by the types' short names, so the asset types need not be known here.
    _addressCache = {
        {"ViewFilterProvider", "story/viewfilters"},
        {"PriceProvider", "story/prices"},
        {"InkStoryAsset", "story/ink"},
        {"PersonGraphicAsset", "persons/"},
        {"CarInfoAsset", "cars/"},
        {"StoreItemsProvider", "store/items"},
        {"CustomizationIconsProvider", "customization-icons-provider"},
    };
}

std::string AssetLocator::ResolvePathType(const std::type_info& type, std::string_view suffix) const {
    auto it = _addressCache.find(Engine::ShortTypeName(type));
    if (it == _addressCache.end())
        throw Engine::ArgumentError("AssetLocator: unexpected type type '" + ManagerRegistry::FullName(type) + "'");
    const std::string& address = it->second;
    // A trailing slash marks a relative address: "cars/" with the suffix "van" gives "cars/van",
    // while "story/prices" comes back as it is, whatever the suffix.
    if (address.empty() || address.back() != '/') return address;
    if (suffix.empty()) throw Engine::ArgumentError("AssetLocator: relative path detected, no suffix provided");
    return address + std::string(suffix);
}

void AssetLocator::ReportFailure(const std::string& address, const std::exception_ptr& error) {
    CLog::Error("The resource could not be loaded. ID: '" + address + "'", "magenta");
    OnAssetLoadFailed.Invoke(error);
}

}  // namespace Kalvo::Managers
