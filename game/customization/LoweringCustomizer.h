#pragma once
// Lowers or raises a car's body by the item's offset (the wheels stay on the ground) and tells the
// body controller, whose dive and squat shrink with the suspension travel left.
#include "engine/scene/Ref.h"
#include "game/customization/CarItems.h"
#include "game/customization/Customizer.h"

namespace Kalvo::Controller {
class BodyControl;
}

namespace Kalvo::Model::Customization {

class LoweringCustomizer final : public Customizer {
public:
    Engine::Ref<Engine::Transform> lowering;
    Engine::Ref<Controller::BodyControl> _bodyControl;

    const std::type_info& ItemType() const override { return typeid(LoweringItem); }
    void Apply(const CustomizationItem& item) override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Model::Customization
