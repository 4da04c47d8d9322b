#pragma once
// Model templates: a scene-format file instantiated as objects under a parent (or as roots of the
// active scene), keeping the file's local poses. Its objects wake as a scene's do.
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// The template's roots, created under `parent`; the errors of SceneManager::LoadAdditive.
std::vector<GameObject*> InstantiateAll(std::string_view path, Transform* parent = nullptr);
// The template's first root (a template has one root); ArgumentError when it has none.
GameObject& Instantiate(std::string_view path, Transform* parent = nullptr);

}  // namespace Engine
