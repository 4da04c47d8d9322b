#pragma once
// A scene the game loaded (from the catalog or by path), remembered safely: after the scene is
// unloaded, scene() answers nullptr instead of a dangling pointer, while the name and path stay.
#include <cstdint>
#include <string>

namespace Engine {

class Scene;

class SceneInstance {
public:
    SceneInstance() = default;
    explicit SceneInstance(Scene* scene);

    // The scene while it is loaded, else nullptr.
    Scene* scene() const;
    bool isLoaded() const { return scene() != nullptr; }
    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }

    friend bool operator==(const SceneInstance& a, const SceneInstance& b) { return a._scene == b._scene && a._serial == b._serial; }

private:
    Scene* _scene = nullptr;
    std::uint64_t _serial = 0;
    std::string _name, _path;
};

}  // namespace Engine
