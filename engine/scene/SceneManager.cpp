/*
 * Owns the scenes in load order and remembers which one is active. Loading goes to SceneLoader,
 * which comes back to CreateScene for the new entry. Unloading has two stages: Unload marks the
 * scene and queues its roots for destruction, and CollectUnloaded later erases the marked entries
 * through UnloadImmediate. Lookups skip marked scenes, so a scene can still be in the list when it
 * no longer counts as loaded.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {

namespace {

constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";

// Searches depth first, an object before its children. Without `all` it stops at the first match
// and returns it; with `all` it collects matches and returns nullptr throughout, which keeps the
// recursion going. An inactive object ends its branch, since nothing below it is active in the
// hierarchy.
GameObject* FindTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>* all) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.CompareTag(tag)) {
        if (!all) return &o;
        all->push_back(&o);
    }
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        if (GameObject* found = FindTagged(o.transform().GetChild(i)->gameObject(), tag, all)) return found;
    return nullptr;
}

}  // namespace

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { Clear(); }

SceneManager& Scenes() {
    // Never destroyed: component hooks must not run during static destruction.
    static SceneManager& manager = *new SceneManager;
    return manager;
}

Scene& SceneManager::LoadAdditive(std::string_view path) { return SceneLoader::LoadFile(*this, path); }

Scene& SceneManager::LoadFromJson(std::string_view name, std::string_view jsonText, std::string_view path) {
    return SceneLoader::LoadText(*this, name, jsonText, path);
}

// The returned reference survives later additions, since the list holds pointers. The new scene
// does not become the active one here.
Scene& SceneManager::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), ""));
    return *_scenes.back();
}

// A second call returns early, so the roots are queued only once. The Scene object stays in the
// list until CollectUnloaded.
void SceneManager::Unload(Scene& scene) {
    if (!scene._loaded) return;
    scene._loaded = false;
    if (_active == &scene) _active = nullptr;
    for (GameObject* root : scene.RootObjects()) Lifecycle::QueueDestroy(*root);
}

// Works with or without an earlier Unload. The loop ends only because DestroyNow takes each root
// out of `_roots`. The scene is freed at the end, so the caller's reference is dead on return.
void SceneManager::UnloadImmediate(Scene& scene) {
    scene._loaded = false;
    if (_active == &scene) _active = nullptr;
    while (!scene._roots.empty()) Lifecycle::DestroyNow(*scene._roots.back());
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != _scenes.end()) _scenes.erase(it);
}

void SceneManager::CollectUnloaded() {
    for (std::size_t i = 0; i < _scenes.size();) {
        if (_scenes[i]->_loaded) {
            ++i;
            continue;
        }
        // Erases entry i, so the next scene slides into its place and the index must not advance.
        UnloadImmediate(*_scenes[i]);
    }
}

// Falls back to the first loaded scene in the list and remembers it. The DontDestroyOnLoad scene
// is passed over, so new objects don't become persistent by accident.
Scene& SceneManager::ActiveScene() {
    if (_active && _active->_loaded) return *_active;
    for (auto& s : _scenes)
        if (s->_loaded && s->_name != kDontDestroyOnLoad) return *(_active = s.get());
    return *(_active = &CreateScene("Untitled"));
}

// If this scene is unloaded, the next ActiveScene call picks another.
void SceneManager::SetActiveScene(Scene& scene) { _active = &scene; }

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes)
        if (s->_loaded) out.push_back(s.get());
    return out;
}

// The first match in load order wins; a scene without a path is matched by name alone.
Scene* SceneManager::FindScene(std::string_view nameOrPath) const {
    for (const auto& s : _scenes)
        if (s->_loaded && (s->_name == nameOrPath || (!s->_path.empty() && s->_path == nameOrPath))) return s.get();
    return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    for (Scene* s : Loaded())
        for (GameObject* root : s->RootObjects())
            if (GameObject* found = FindTagged(*root, tag, nullptr)) return found;
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : Loaded())
        for (GameObject* root : s->RootObjects()) FindTagged(*root, tag, &out);
    return out;
}

// A child is made a root first, keeping its world placement. Detach must run while `_scene` still
// names the old scene, because that is where it looks for a root's owner. Afterwards the whole
// subtree is pointed at the new scene.
void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    if (object._scene == &scene) return;
    std::unique_ptr<GameObject> owned = object.transform().Detach();
    scene._roots.push_back(std::move(owned));
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = &scene;
        for (std::size_t i = 0; i < o->transform().childCount(); ++i) stack.push_back(&o->transform().GetChild(i)->gameObject());
    }
}

// Given a child, this moves its topmost ancestor and everything below it.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Scene* keep = nullptr;
    for (auto& s : _scenes)
        if (s->_name == kDontDestroyOnLoad && s->_loaded) keep = s.get();
    if (!keep) keep = &CreateScene(kDontDestroyOnLoad);
    MoveGameObjectToScene(object.transform().root().gameObject(), *keep);
}

// Registering a key again replaces its handler in place, so each key has one handler.
void SceneManager::RegisterObjectKey(std::string key, ObjectKeyHandler handler) {
    for (auto& [k, h] : _objectKeys)
        if (k == key) {
            h = std::move(handler);
            return;
        }
    _objectKeys.emplace_back(std::move(key), std::move(handler));
}

// Runs until the list is empty, so scenes that hooks create meanwhile go too.
void SceneManager::Clear() {
    while (!_scenes.empty()) UnloadImmediate(*_scenes.back());
    _active = nullptr;
}

}  // namespace Engine
