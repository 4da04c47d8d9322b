#pragma once
// On a story scene's environment: the picture the game screen shows behind the persons while the
// scene is loaded (its portrait stage and, beside it in a wide window, its wide version).
#include <string>

#include "engine/scene/Component.h"

namespace Kalvo::Controller {

class SceneBackdrop final : public Engine::Component {
public:
    // The picture's path without extension: "<sprite>.png" on the stage, "<sprite>_wide.png" beside it.
    // Empty for a scene seen in 3D: the pictures are hidden while it is loaded.
    std::string _sprite;

    void Fields(Engine::Visitor& v) override { v("_sprite", _sprite); }

protected:
    void OnEnable() override;
};

}  // namespace Kalvo::Controller
