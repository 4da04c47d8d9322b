/*
 * Keeps a scene's root objects alive through owning pointers and destroys them last added first.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

// Returns a snapshot, so callers may destroy or move roots while looping over it.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

GameObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::make_unique<GameObject>(std::move(name), this));
    return *_roots.back();
}

}  // namespace Engine
