/*
 * Chooses the filter for a visit: a valid ActiveFilter is looked up among the authored filters,
 * otherwise one is built on the spot from an inventory's owned items. The overloads without
 * arguments fetch the person or car inventory from the story profile first, so they need a profile
 * manager.
 */
#include "game/customization/ViewFilterProvider.h"

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"
#include "game/customization/Inventory.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Model::DB {

using Customization::Inventory;
using Customization::ViewFilter;

ViewFilter ViewFilterProvider::GetProfileFilter(const Inventory& inventory) {
    return ViewFilter(Utils::SHash(kDefaultFilterId), inventory.GetOwnedItems());
}

namespace {

// Turns a missing profile manager into an exception, so callers can use the returned reference
// without a check.
Model::StoryProfile& Story() {
    auto* profile = Managers::Manager::Profile();
    if (!profile) throw Engine::InvalidProgramError("ViewFilterProvider: no profile manager");
    return profile->Story();
}

}  // namespace

ViewFilter ViewFilterProvider::GetWardrobeFilter() const { return GetWardrobeFilter(Story().Person()); }
ViewFilter ViewFilterProvider::GetGarageFilter() const { return GetGarageFilter(Story().Car()); }

ViewFilter ViewFilterProvider::GetWardrobeProfileFilter() const {
    CLog::Info("request default wardrobe filter");
    return GetProfileFilter(Story().Person());
}

ViewFilter ViewFilterProvider::GetGarageProfileFilter() const {
    CLog::Info("request default garage filter");
    return GetProfileFilter(Story().Car());
}

ViewFilter ViewFilterProvider::GetWardrobeFilter(const Inventory& person) const {
    // An active id that matches no known filter throws from GetWithHash; it does not fall back to
    // the owned items.
    if (ActiveFilter.IsValid()) return GetWithHash(ActiveFilter);
    CLog::Info("request default wardrobe filter");
    return GetProfileFilter(person);
}

ViewFilter ViewFilterProvider::GetGarageFilter(const Inventory& car) const {
    if (ActiveFilter.IsValid()) return GetWithHash(ActiveFilter);
    CLog::Info("request default garage filter");
    return GetProfileFilter(car);
}

// The result refers into _knownFilters and is valid only until that vector changes; the visit
// getters return a copy instead.
const ViewFilter& ViewFilterProvider::GetWithHash(const Utils::SHash& id) const {
    ExtenssionsAssertables::ThrowIfEmpty(id);
    for (const auto& f : _knownFilters)
        if (f.hashID == id) return f;
    throw Engine::ArgumentError("no filter with id " + id.ToString());
}

}  // namespace Kalvo::Model::DB
