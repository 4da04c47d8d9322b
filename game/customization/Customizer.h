#pragma once
// A scene component that applies one customization item to a car model; the concrete
// customizers (wheels, exhaust, colour, ...) say which item kind they take.
#include <typeinfo>

#include "engine/scene/Component.h"
#include "game/customization/CustomizationItem.h"

namespace Kalvo::Model::Customization {

class Customizer : public Engine::Component {
public:
    // The CustomizationItem kind this customizer applies.
    virtual const std::type_info& ItemType() const = 0;
    virtual void Apply(const CustomizationItem& item) = 0;
};

}  // namespace Kalvo::Model::Customization
