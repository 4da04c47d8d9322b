#pragma once
// The engine-wide set of loaded scenes (reached as Engine::Scenes()): loads scene files
// additively, finds objects by tag across scenes, unloads.
//
// A `.scene` file is JSON: { "objects": [ { "id": 1, "name": "UIRoot", "tag": "UIRoot",
//   "active": true, "layer": 0, "transform": {"position": [0,0,0], "rotation": [0,0,0],
//   "scale": [1,1,1]}, "components": [ {"type": "X", "enabled": true, "fields": {...}} ],
//   "children": [2, 3] } ] }
// Objects no other object lists as a child are roots. Component fields are read through the
// component's Fields(Visitor&); {"ref": id} values are bound after every object exists; then
// Awake and OnEnable run for the active objects, parents first.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

class GameObject;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Loads a scene file next to the ones loaded. A relative path is looked up from the working
    // folder, then in the content folder. IOError when unreadable, ArgumentError when malformed
    // (the message names the file and what is wrong), InvalidProgramError for an unknown component.
    Scene& LoadAdditive(std::string_view path);
    Scene& LoadFromJson(std::string_view name, std::string_view jsonText, std::string_view path = "");
    Scene& CreateScene(std::string name);
    // The scene stops counting as loaded at once; its objects are destroyed at the end of the frame
    // (like Destroy), then the scene is dropped.
    void Unload(Scene& scene);
    void UnloadImmediate(Scene& scene);

    // The scene new objects go to; made on demand ("Untitled") when none is loaded.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    std::vector<Scene*> Loaded() const;
    Scene* FindScene(std::string_view nameOrPath) const;

    // The first object active in the hierarchy with `tag`, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // Moves a root object (and its children) to `scene`.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Keeps the object in the scene "DontDestroyOnLoad", which no scene unload touches.
    void DontDestroyOnLoad(GameObject& object);

    // Extra per-object keys in scene files (e.g. "rect"): `handler` runs after the object's
    // components exist and before any hook runs.
    using ObjectKeyHandler = std::function<void(GameObject&, const nlohmann::json&)>;
    void RegisterObjectKey(std::string key, ObjectKeyHandler handler);

    // Destroys every scene now (Engine::Reset).
    void Clear();
    // Drops scenes whose unload has finished; the loop calls it after deferred destruction.
    void CollectUnloaded();

private:
    friend class SceneLoader;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::vector<std::pair<std::string, ObjectKeyHandler>> _objectKeys;
};

SceneManager& Scenes();

}  // namespace Engine
