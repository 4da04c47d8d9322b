#pragma once
// On a story scene's environment: the picture the game screen shows behind the persons while the
// scene is loaded (its portrait stage and, beside it in a wide window, its wide version). A scene
// with no picture draws its own 3D view, and the pictures step aside while it is loaded.
#include <string>

#include "engine/scene/Component.h"

namespace Kalvo::Controller {

class SceneBackdrop final : public Engine::Component {
public:
    // The picture's path without extension: "<sprite>.png" on the stage, "<sprite>_wide.png" beside
    // it; empty for a scene in 3D.
    std::string _sprite;

    void Fields(Engine::Visitor& v) override { v("_sprite", _sprite); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kalvo::Controller
