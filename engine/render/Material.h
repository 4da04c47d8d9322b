#pragma once
// A material instance of a mesh renderer: its name (which says what slot it is, e.g. a car's
// paint) and its base colour. Each renderer owns its instances, so recolouring one touches no other.
#include <string>

#include "engine/math/Color.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct Material {
    std::string name;
    Color color = Color::white();
    bool doubleSided = true;  // false: faces seen from behind are not drawn (glass from inside)
    Color emission = Color::black();  // light the surface gives off itself (signs, lamps)

    void Fields(Visitor& v) { v("name", name)("color", color)("emission", emission)("doubleSided", doubleSided); }
};

}  // namespace Engine
