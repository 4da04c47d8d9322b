/*
 * Gives the top-level screens a readable name, which GameplayFlow puts in the label of the task
 * that opens one.
 */
#include "game/flow/ESpecialScenes.h"

namespace Kalvo {

std::string ToString(ESpecialScenes type) {
    // There is no default case, so compilers that check switches can report an enumerator left out
    // here.
    switch (type) {
        case ESpecialScenes::Intro: return "Intro";
        case ESpecialScenes::HubMenu: return "HubMenu";
        case ESpecialScenes::Garage: return "Garage";
        case ESpecialScenes::Wardrobe: return "Wardrobe";
        case ESpecialScenes::GameUI: return "GameUI";
        case ESpecialScenes::Store: return "Store";
        case ESpecialScenes::Download: return "Download";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Kalvo
