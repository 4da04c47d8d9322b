#include "engine/assets/SceneInstance.h"

#include "engine/scene/SceneManager.h"

namespace Engine {

SceneInstance::SceneInstance(Scene* scene) : _scene(scene) {
    if (scene) {
        _serial = scene->serial();
        _name = scene->name();
        _path = scene->path();
    }
}

Scene* SceneInstance::scene() const {
    if (!_scene) return nullptr;
    // The pointer is followed only while the manager still holds it; the serial tells a later
    // scene at the same address apart.
    for (Scene* s : Scenes().Loaded())
        if (s == _scene) return s->isLoaded() && s->serial() == _serial ? s : nullptr;
    return nullptr;
}

}  // namespace Engine
