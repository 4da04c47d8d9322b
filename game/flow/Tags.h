#pragma once
// The tags of the root objects below which the game looks its scene components up.
#include <string_view>

namespace Kalvo::Const {

struct Tags {
    static constexpr std::string_view UIRoot = "UIRoot";                              // UI of a special scene
    static constexpr std::string_view InitUIRoot = "InitUIRoot";                      // UI of the start scene
    static constexpr std::string_view SceneEnvironmentRoot = "SceneEnvironmentRoot";  // root of an environment scene
    static constexpr std::string_view SceneAnimationRoot = "SceneAnimationRoot";      // the "dynamic" root of a 3D scene
    static constexpr std::string_view TimelineController = "TimelineController";
    static constexpr std::string_view CameraRoot = "CameraRoot";
    static constexpr std::string_view Minigame = "Minigame";
    static constexpr std::string_view PostProccessRoot = "PostProccessRoot";
    static constexpr std::string_view StoreRoot = "StoreRoot";
    static constexpr std::string_view CarsRoot = "CarsRoot";
};

}  // namespace Kalvo::Const
