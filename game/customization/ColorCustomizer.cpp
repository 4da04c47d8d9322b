/*
 * Recolours the first material in each paint renderer whose name starts with the slot name,
 * ignoring case.
 */
#include "game/customization/ColorCustomizer.h"

#include <algorithm>
#include <cctype>

namespace Kalvo::Model::Customization {

namespace {

std::string Lower(std::string s) {
    // Taking unsigned char matters: tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

void ColorCustomizer::Apply(const CustomizationItem& item) {
    // A reference cast throws std::bad_cast for any other item kind.
    const auto& paint = dynamic_cast<const ColorItem&>(item);
    const std::string slot = Lower(_paintMaterial);
    for (auto& r : _paintMeshRenderers) {
        if (!r) continue;
        r->Load();
        for (Engine::Material& m : r->materials)
            if (Lower(m.name).starts_with(slot)) {
                m.color = paint.bodyColor.color;
                break;
            }
    }
}

}  // namespace Kalvo::Model::Customization
