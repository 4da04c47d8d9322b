#pragma once
// A scene named in scene data by its asset path: "Assets/" + folders + name + ".scene".
// The name without extension is the catalog key of a downloadable scene. In scene files:
//   "_hubMenu": {"_path": "Assets/Scenes/HubMenu.scene"}
#include <string>

#include "engine/serialize/Visitor.h"

namespace Engine { class Scene; }

namespace Kalvo {

class SceneField {
public:
    static constexpr std::size_t kRootPrefixLength = 7;  // "Assets/"
    static constexpr std::size_t kExtensionLength = 6;   // ".scene"

    SceneField() = default;
    explicit SceneField(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    // After the last "/".
    std::string Name() const;
    // Name without ".scene": the catalog key.
    std::string NameWithoutExtenssion() const;
    // The path without its root folder prefix and its extension.
    std::string FullName() const;
    // The loaded scene with this path, or nullptr.
    Engine::Scene* Scene() const;
    // An empty path is an ArgumentError "scene field empty".
    void ThrowIfEmpty() const;
    const std::string& ToString() const { return _path; }

    std::string _path;

    void Fields(Engine::Visitor& v) { v("_path", _path); }
};

}  // namespace Kalvo
