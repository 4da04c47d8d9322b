#pragma once
// Lowers or raises a car's body by the item's offset (the wheels stay on the ground).
#include "engine/scene/Ref.h"
#include "game/customization/CarItems.h"
#include "game/customization/Customizer.h"

namespace Kalvo::Model::Customization {

class LoweringCustomizer final : public Customizer {
public:
    Engine::Ref<Engine::Transform> lowering;

    const std::type_info& ItemType() const override { return typeid(LoweringItem); }
    void Apply(const CustomizationItem& item) override {
        if (lowering) lowering->SetLocalPosition({0, dynamic_cast<const LoweringItem&>(item).lowering, 0});
    }
    void Fields(Engine::Visitor& v) override { v("lowering", lowering); }
};

}  // namespace Kalvo::Model::Customization
