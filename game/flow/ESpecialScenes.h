#pragma once
// The top-level screens, each a special scene of its own.
#include <string>

namespace Kalvo {

enum class ESpecialScenes { Intro = 0, HubMenu = 1, Garage = 2, Wardrobe = 3, GameUI = 4, Store = 5, Download = 6 };

// "Intro", "HubMenu", ...; the number as text for a value outside the enumeration.
std::string ToString(ESpecialScenes type);

}  // namespace Kalvo
