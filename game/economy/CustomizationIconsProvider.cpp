/*
 * Looks up a category's icon sprite in a shared asset that is loaded on the first request and kept
 * for later ones.
 */
#include "game/economy/CustomizationIconsProvider.h"

#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/flow/AssetLocator.h"

namespace Kalvo::Model::DB {

Engine::Task<std::string> CustomizationIconsProvider::GetIcon(Utils::SHash group) {
    if (!_instance) {
        auto* locator = Managers::Manager::AssetLocator();
        if (!locator) throw Engine::InvalidProgramError("CustomizationIconsProvider: no asset locator");
        auto loaded = co_await locator->LoadAsync<CustomizationIconsProvider>();
        if (!loaded) throw Engine::InvalidProgramError("CustomizationIconsProvider: icons could not be loaded");
        // Checked again because another caller may have stored its copy while this one was
        // waiting; the first copy stays and this one is dropped.
        if (!_instance) _instance = std::move(loaded);
    }
    co_return _instance->GetIconP(group);
}

const std::string& CustomizationIconsProvider::GetIconP(const Utils::SHash& group) const {
    // A linear search, so with duplicate ids the earlier record wins.
    for (const auto& g : _groups)
        if (g.group == group) return g.sprite;
    throw Engine::InvalidProgramError("Product was not found: " + group.ToString());
}

}  // namespace Kalvo::Model::DB
