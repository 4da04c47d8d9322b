#pragma once
// A material instance of a mesh renderer: its name (which says what slot it is, e.g. a car's
// paint) and its base colour. Each renderer owns its instances, so recolouring one touches no other.
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct Material {
    std::string name;
    Color color = Color::white();
    bool doubleSided = true;  // false: faces seen from behind are not drawn (glass from inside)
    Color emission = Color::black();  // light the surface gives off itself (signs, lamps)
    // Named numbers that components set while playing (a gauge's fill level); not stored.
    std::map<std::string, float, std::less<>> floats = {};

    void SetFloat(std::string_view id, float value) { floats.insert_or_assign(std::string(id), value); }
    float GetFloat(std::string_view id) const {
        const auto it = floats.find(id);
        return it == floats.end() ? 0.f : it->second;
    }

    void Fields(Visitor& v) { v("name", name)("color", color)("emission", emission)("doubleSided", doubleSided); }
};

}  // namespace Engine
