#pragma once
// A thing in a scene: name, tag, layer, active flag, a transform in the hierarchy and components.
// Roots are owned by their scene, children by their parent's transform, components by the object.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/InternedString.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Use Scene::CreateObject or GameObject::Create.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    // A new root object in the active scene (made on demand), or a child of `parent`.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first object active in the hierarchy with this name or hierarchy path ("UIRoot/Dialog"),
    // across loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const;
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const;
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        AddComponent(std::move(owned));
        return c;
    }
    // Attaches `component`; on an active object its Awake and OnEnable run at once.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants (depth first); inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The component whose registered type name (or C++ short name) is `typeName`.
    Component* GetComponentByTypeName(std::string_view typeName) const;

    std::size_t componentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoader;
    friend struct Lifecycle;

    // Every object of the subtree, depth first, parents before children.
    template <class F>
    void ForEachInTree(bool includeInactive, F&& f) const;

    std::string _name;
    const InternedString* _tag = nullptr;  // nullptr: "Untagged"
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// Destroys the object (with its children) or component at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys it now. Prefer Destroy: this one is unsafe while the object's own hooks run.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

template <class F>
void GameObject::ForEachInTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !_activeInHierarchy) return;
    f(*this);
    for (std::size_t i = 0; i < _transform._children.size(); ++i)
        _transform._children[i]->ForEachInTree(includeInactive, f);
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive, [&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInTree(includeInactive, [&](const GameObject& o) {
        for (const auto& c : o._components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!includeInactive && !o._activeInHierarchy) continue;
        if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace Engine
