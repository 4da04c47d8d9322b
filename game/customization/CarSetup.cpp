/*
 * Builds a car from its template and indexes the customizers found on it by the item type they
 * handle. Setup resolves a selector to an item, passes it to the customizer for that item's type
 * and records the result, which Describe prints.
 */
#include "game/customization/CarSetup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/CLog.h"

namespace Kalvo::Model::Customization {

CarSetup::CarSetup(std::shared_ptr<const DB::CarInfoAsset> asset, Engine::Transform* parent) : _asset(std::move(asset)) {
    if (!_asset) return;
    _car = &Engine::Instantiate(_asset->carModel, parent);
    // emplace keeps the first customizer found for an item type; a second one for the same type is
    // ignored.
    for (Customizer* c : _car->GetComponents<Customizer>()) itemCustomizers.emplace(c->ItemType(), c);
}

void CarSetup::Setup(const std::vector<SHashSelector>* selectors) {
    if (!selectors) {
        CLog::Error("selectors is null");
        return;
    }
    if (!_asset) {
        CLog::Error("_asset is null");
        return;
    }
    for (const SHashSelector& s : *selectors) {
        const CustomizationItem& item = _asset->GetItem(s.groupHash, s.spriteHash);
        if (s.groupHash != Utils::SHash::Performance) {
            // typeid on a reference to a polymorphic object yields its dynamic type, so a
            // WheelItem finds the customizer whose ItemType is WheelItem.
            auto it = itemCustomizers.find(typeid(item));
            if (it == itemCustomizers.end() || !it->second) {
                CLog::Error("customizer is null");
                // Skips the recording below too, so _applied keeps the category's previous item.
                continue;
            }
            it->second->Apply(item);
        }
        // Each category keeps its line: the description reads the same way after every change.
        auto same = std::find_if(_applied.begin(), _applied.end(), [&](const SHashSelector& a) { return a.groupHash == s.groupHash; });
        // Stores the id of the item found, not the one requested, because a group lookup answers
        // an unknown id with its first item.
        if (same != _applied.end()) same->spriteHash = item.Hash();
        else _applied.push_back({s.groupHash, item.Hash()});
    }
}

std::string CarSetup::Describe() const {
    std::string out = _asset ? _asset->Hash().ToString() : std::string("(no car)");
    for (const SHashSelector& s : _applied) out += "\n" + s.groupHash.ToString() + ": " + s.spriteHash.ToString();
    return out;
}

}  // namespace Kalvo::Model::Customization
