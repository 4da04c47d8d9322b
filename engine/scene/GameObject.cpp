/*
 * Creates, finds, tags and switches game objects, leaving component hooks and destruction to
 * Lifecycle. A component is linked to its object and stored before its hooks run, so those can
 * already use their owner. Searches start at the root objects of the loaded scenes and go down
 * through the transforms.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

const std::string kUntagged = "Untagged";

// Depth first, an object before its children. An inactive object ends the search of its whole
// branch, because nothing below it can be active in the hierarchy.
GameObject* FindByName(GameObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        if (GameObject* found = FindByName(o.transform().GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(*this) {}

GameObject::~GameObject() {
    // Handles go empty before any component is deleted, so a component's destructor that asks a
    // Ref to this object gets nullptr.
    Invalidate();
    // Components go before the children the transform owns, last added first.
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : Scenes().ActiveScene();
    GameObject& o = scene.CreateObject(std::move(name));
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    for (Scene* scene : Scenes().Loaded()) {
        for (GameObject* root : scene->RootObjects()) {
            // A bare name matches at any depth, while a slash ties the first name to a root:
            // "Dialog" is searched everywhere, "/Dialog" only among roots, and "UIRoot/Dialog"
            // below a root named UIRoot.
            if (slash == std::string_view::npos && nameOrPath.front() != '/') {
                if (GameObject* found = FindByName(*root, path)) return found;
                continue;
            }
            if (!root->activeInHierarchy() || root->name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            Transform* t = root->transform().Find(path.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

const std::string& GameObject::tag() const { return _tag ? _tag->text : kUntagged; }

// An empty tag and "Untagged" are both stored as nullptr, so tag() gives the same text for either.
void GameObject::SetTag(std::string_view tag) { _tag = tag.empty() || tag == kUntagged ? nullptr : Intern(tag); }

bool GameObject::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Lifecycle::RefreshHierarchy(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    Lifecycle::ComponentAdded(c);
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : _components) {
        // The C++ short name counts only for types without a registered name; a registered type
        // answers to that name alone.
        std::string_view registered = ComponentRegistry::NameOf(typeid(*c));
        if (registered == typeName || (registered.empty() && ShortTypeName(typeid(*c)) == typeName)) return c.get();
    }
    return nullptr;
}

void Destroy(GameObject& object) { Lifecycle::QueueDestroy(object); }
void Destroy(Component& component) { Lifecycle::QueueDestroy(component); }
void DestroyImmediate(GameObject& object) { Lifecycle::DestroyNow(object); }
void DestroyImmediate(Component& component) { Lifecycle::DestroyNow(component); }

}  // namespace Engine
