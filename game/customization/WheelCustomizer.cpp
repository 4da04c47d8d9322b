#include "game/customization/WheelCustomizer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Kalvo::Model::Customization {

namespace {

void ClearChildren(Engine::Transform& t) {
    for (std::size_t i = 0; i < t.childCount(); ++i) Engine::Destroy(t.GetChild(i)->gameObject());
}

}  // namespace

void WheelCustomizer::Apply(const CustomizationItem& item) {
    const auto& wheel = dynamic_cast<const WheelItem&>(item);
    for (auto& c : leftWheelContainers) {
        if (!c) continue;
        ClearChildren(*c);
        Engine::Instantiate(wheel.model, c.get());
    }
    for (auto& c : rightWheelContainers) {
        if (!c) continue;
        ClearChildren(*c);
        Engine::Instantiate(wheel.model, c.get()).transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    }
}

}  // namespace Kalvo::Model::Customization
