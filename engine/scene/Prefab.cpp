/*
 * Instantiates a template by loading it as a temporary scene, moving its roots to their new place
 * and unloading the emptied scene.
 */
#include "engine/scene/Prefab.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

std::vector<GameObject*> InstantiateAll(std::string_view path, Transform* parent) {
    SceneManager& scenes = Scenes();
    // Chosen before the load, so the template's own scene cannot be taken for the active one.
    Scene& target = parent ? *parent->gameObject().scene() : scenes.ActiveScene();
    Scene& loaded = scenes.LoadAdditive(path);
    std::vector<GameObject*> roots = loaded.RootObjects();
    for (GameObject* r : roots) {
        if (parent) r->transform().SetParent(parent, false);
        else scenes.MoveGameObjectToScene(*r, target);
    }
    // Must follow the moves: roots still owned by the loaded scene would go with it.
    scenes.UnloadImmediate(loaded);
    return roots;
}

GameObject& Instantiate(std::string_view path, Transform* parent) {
    std::vector<GameObject*> roots = InstantiateAll(path, parent);
    if (roots.empty()) throw ArgumentError("template '" + std::string(path) + "' has no object");
    return *roots.front();
}

}  // namespace Engine
