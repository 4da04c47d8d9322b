#pragma once
// Swaps a car's exhaust and places a flame effect at every flame point of the new one.
#include <string>

#include "engine/scene/Ref.h"
#include "game/customization/CarItems.h"
#include "game/customization/Customizer.h"

namespace Kalvo::Model::Customization {

class ExhaustCustomizer final : public Customizer {
public:
    Engine::Ref<Engine::Transform> body;     // where the exhaust is mounted
    Engine::Ref<Engine::Transform> exhaust;  // the current exhaust, may be empty
    Engine::Ref<Engine::Transform> flames;   // parents the flame effects
    std::string flamesModel;                 // the flame effect's template

    const std::type_info& ItemType() const override { return typeid(ExhaustItem); }
    void Apply(const CustomizationItem& item) override;
    void Fields(Engine::Visitor& v) override {
        v("body", body)("exhaust", exhaust)("flames", flames)("flamesModel", flamesModel);
    }
};

}  // namespace Kalvo::Model::Customization
