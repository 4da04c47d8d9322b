#pragma once
// On a story scene's environment: the picture the game screen shows behind the persons while the
// scene is loaded (its portrait stage and, beside it in a wide window, its wide version).
#include <string>

#include "engine/scene/Component.h"

namespace Kalvo::Controller {

class SceneBackdrop final : public Engine::Component {
public:
    // The picture's path without extension: "<sprite>.png" on the stage, "<sprite>_wide.png" beside it.
    std::string _sprite;
    // A scene drawn in 3D shows through: the pictures are hidden while it is shown.
    bool _show3D = false;

    void Fields(Engine::Visitor& v) override { v("_sprite", _sprite)("_show3D", _show3D); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kalvo::Controller
