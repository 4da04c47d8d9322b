#pragma once
// Placed under the dynamic root of every story animation scene: names the environment scene that
// belongs to it. SpecialSceneLoader is the same for the garage and wardrobe scenes.
#include "engine/scene/Component.h"
#include "engine/serialize/Visitor.h"
#include "game/flow/SceneField.h"

namespace Kalvo::Controller {

class EnvironmentSceneLoader : public Engine::Component {
public:
    SceneField _environmentScene;

    const SceneField& SceneHandle() const { return _environmentScene; }

    void Fields(Engine::Visitor& v) override { v("_environmentScene", _environmentScene); }
};

class SpecialSceneLoader : public EnvironmentSceneLoader {};

}  // namespace Kalvo::Controller
