#pragma once
// Named collision layers: an object's layer number and the masks raycasts filter by.
#include <initializer_list>
#include <string_view>

namespace Engine::Layers {

inline constexpr int Default = 0;
inline constexpr int Ground = 8;

// The layer of a name (-1 when unknown); the name of a layer ("" when unnamed).
int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
// The mask with the bits of the named layers (unknown names add nothing).
int GetMask(std::initializer_list<std::string_view> names);

}  // namespace Engine::Layers
