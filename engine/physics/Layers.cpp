#include "engine/physics/Layers.h"

#include <array>

namespace Engine::Layers {

namespace {

// The built-in layers of the game engines the scenes were authored for, plus the ground.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ground"};

}  // namespace

int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(layer)] : "";
}

int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace Engine::Layers
