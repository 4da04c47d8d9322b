/*
 * Replaces a car's wheel models, emptying each existing container before it gets a new instance,
 * so repeated calls do not stack wheels.
 */
#include "game/customization/WheelCustomizer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/TransformExtenssions.h"

namespace Kalvo::Model::Customization {

void WheelCustomizer::Apply(const CustomizationItem& item) {
    // Another item type throws std::bad_cast here, before any container is emptied.
    const auto& wheel = dynamic_cast<const WheelItem&>(item);
    for (auto& c : leftWheelContainers) {
        if (!c) continue;
        Extenssions::DestroyAllChildren(*c);
        Engine::Instantiate(wheel.model, c.get());
    }
    for (auto& c : rightWheelContainers) {
        if (!c) continue;
        Extenssions::DestroyAllChildren(*c);
        Engine::Instantiate(wheel.model, c.get()).transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    }
}

}  // namespace Kalvo::Model::Customization
