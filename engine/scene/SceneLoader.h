#pragma once
// Reads `.scene` JSON into a new scene of the SceneManager (format in SceneManager.h).
#include <string_view>

namespace Engine {

class Scene;
class SceneManager;

class SceneLoader {
public:
    static Scene& LoadFile(SceneManager& manager, std::string_view path);
    static Scene& LoadText(SceneManager& manager, std::string_view name, std::string_view text, std::string_view path);
};

}  // namespace Engine
