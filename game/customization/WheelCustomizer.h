#pragma once
// Puts the chosen wheel into every wheel container of a car: left ones as the template is, right
// ones turned to face outwards.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/customization/CarItems.h"
#include "game/customization/Customizer.h"

namespace Kalvo::Model::Customization {

class WheelCustomizer final : public Customizer {
public:
    float wheel_radius = 0.3f;  // authored, not used
    std::vector<Engine::Ref<Engine::Transform>> leftWheelContainers;
    std::vector<Engine::Ref<Engine::Transform>> rightWheelContainers;

    const std::type_info& ItemType() const override { return typeid(WheelItem); }
    void Apply(const CustomizationItem& item) override;
    void Fields(Engine::Visitor& v) override {
        v("wheel_radius", wheel_radius)("leftWheelContainers", leftWheelContainers)("rightWheelContainers",
                                                                                  rightWheelContainers);
    }
};

}  // namespace Kalvo::Model::Customization
