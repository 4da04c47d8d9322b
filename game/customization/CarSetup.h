#pragma once
// A car model built from a car info asset: the model template instantiated (under a parent or at
// top level) with its customizers indexed by the item kind each applies, and the selections
// applied to it.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/customization/Customizer.h"
#include "game/customization/SHashSelector.h"
#include "game/economy/CarInfoAsset.h"

namespace Kalvo::Model::Customization {

class CarSetup {
public:
    CarSetup(std::shared_ptr<const DB::CarInfoAsset> asset, Engine::Transform* parent = nullptr);

    Engine::GameObject* Car() const { return _car.get(); }
    const DB::CarInfoAsset* Asset() const { return _asset.get(); }
    // Applies each (category, item) in order; performance items never touch the model.
    void Setup(const std::vector<SHashSelector>* selectors);
    void Setup(const std::vector<SHashSelector>& selectors) { Setup(&selectors); }
    // The model's look as text, one "category: item" per line (the terminal's view of the car).
    std::string Describe() const;
    // The (category, item) the model shows, one per category, in the order first applied.
    const std::vector<SHashSelector>& Applied() const { return _applied; }

private:
    Engine::Ref<Engine::GameObject> _car;
    std::shared_ptr<const DB::CarInfoAsset> _asset;
    std::map<std::type_index, Engine::Ref<Customizer>> itemCustomizers;
    std::vector<SHashSelector> _applied;
};

}  // namespace Kalvo::Model::Customization
