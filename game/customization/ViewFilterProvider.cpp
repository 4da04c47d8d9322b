#include "game/customization/ViewFilterProvider.h"

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/customization/Inventory.h"

namespace Kalvo::Model::DB {

using Customization::Inventory;
using Customization::ViewFilter;

ViewFilter ViewFilterProvider::GetProfileFilter(const Inventory& inventory) {
    return ViewFilter(Utils::SHash(kDefaultFilterId), inventory.GetOwnedItems());
}

ViewFilter ViewFilterProvider::GetWardrobeFilter(const Inventory& person) const {
    if (ActiveFilter.IsValid()) return GetWithHash(ActiveFilter);
    CLog::Info("request default wardrobe filter");
    return GetProfileFilter(person);
}

ViewFilter ViewFilterProvider::GetGarageFilter(const Inventory& car) const {
    if (ActiveFilter.IsValid()) return GetWithHash(ActiveFilter);
    CLog::Info("request default garage filter");
    return GetProfileFilter(car);
}

const ViewFilter& ViewFilterProvider::GetWithHash(const Utils::SHash& id) const {
    ExtenssionsAssertables::ThrowIfEmpty(id);
    for (const auto& f : _knownFilters)
        if (f.hashID == id) return f;
    throw Engine::ArgumentError("no filter with id " + id.ToString());
}

}  // namespace Kalvo::Model::DB
