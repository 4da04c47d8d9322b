#pragma once
// Paints a car: sets the colour of the paint-slot material (named after `_paintMaterial`) on each
// paint renderer. Secondary colours are what scenery cars choose from (see ColorChanger).
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "game/customization/CarItems.h"
#include "game/customization/Customizer.h"

namespace Kalvo::Model::Customization {

class ColorCustomizer final : public Customizer {
public:
    std::vector<Engine::Ref<Engine::MeshRenderer>> _paintMeshRenderers;
    std::vector<BodyColor> _secondaryColors;
    std::string _paintMaterial;  // the paint slot's material name (matched as a prefix, any case)

    const std::type_info& ItemType() const override { return typeid(ColorItem); }
    void Apply(const CustomizationItem& item) override;
    void Fields(Engine::Visitor& v) override {
        v("_paintMeshRenderers", _paintMeshRenderers)("_secondaryColors", _secondaryColors)("_paintMaterial",
                                                                                          _paintMaterial);
    }
};

}  // namespace Kalvo::Model::Customization
