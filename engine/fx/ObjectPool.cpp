/*
 * Reuses game objects through stacks of references, one per template path plus one for the unnamed
 * mode. Both Pop overloads go through Take, which makes an instance when a stack has no live entry
 * left.
 */
#include "engine/fx/ObjectPool.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Engine {

GameObject& ObjectPool::Take(std::vector<Ref<GameObject>>& stack, const std::function<GameObject&()>& make) {
    // Instances destroyed while pooled are skipped.
    while (!stack.empty()) {
        GameObject* go = stack.back().get();
        stack.pop_back();
        if (go) {
            go->SetActive(true);
            return *go;
        }
    }
    GameObject& go = make();
    go.SetActive(true);
    return go;
}

GameObject& ObjectPool::Pop(const std::string& templatePath) {
    return Take(_objectsD[templatePath], [&]() -> GameObject& { return Instantiate(templatePath, &transform()); });
}

// The caller names the path the object came from and pushes it once: a second Push would stack it
// twice, and two Pops would return the same object.
void ObjectPool::Push(GameObject& go, const std::string& templatePath) {
    go.SetActive(false);
    _objectsD[templatePath].emplace_back(&go);
}

GameObject& ObjectPool::Pop() {
    return Take(_objects, [&]() -> GameObject& {
        // A factory wins over the template; with neither set, only a Pop that finds no live entry
        // throws.
        if (_factory) return _factory(transform());
        if (_template.empty()) throw InvalidOperationError("ObjectPool: no template or factory to make an instance");
        return Instantiate(_template, &transform());
    });
}

void ObjectPool::Push(GameObject& go) {
    go.SetActive(false);
    _objects.emplace_back(&go);
}

std::size_t ObjectPool::Available(const std::string& templatePath) const {
    auto it = _objectsD.find(templatePath);
    if (it == _objectsD.end()) return 0;
    // Dead references stay stacked until Take reaches them, so only live ones are counted.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& r) { return bool(r); }));
}

}  // namespace Engine
