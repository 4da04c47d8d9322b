#pragma once
// A loaded scene: a named set of root objects. Scenes are made and unloaded by the SceneManager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

class Scene {
public:
    Scene(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // The file it was loaded from ("" for scenes made in code).
    const std::string& path() const { return _path; }
    // True from load until Unload is asked.
    bool isLoaded() const { return _loaded; }
    // Unique in the run: tells this scene apart from a later one made at the same address.
    std::uint64_t serial() const { return _serial; }

    std::vector<GameObject*> RootObjects() const;
    std::size_t rootCount() const { return _roots.size(); }
    // A new active root object of this scene; its components' hooks run as they are added.
    GameObject& CreateObject(std::string name);

private:
    friend class SceneManager;
    friend class SceneLoader;
    friend class Transform;
    friend class GameObject;
    friend struct Lifecycle;

    std::string _name;
    std::string _path;
    std::uint64_t _serial = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Engine
