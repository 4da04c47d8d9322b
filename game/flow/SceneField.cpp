/*
 * Derives a scene's names from its path and finds the loaded scene with exactly that path.
 */
#include "game/flow/SceneField.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneManager.h"

namespace Kalvo {

namespace {

// The size test comes first, because the unsigned subtraction would wrap for shorter strings.
bool EndsWithExtension(const std::string& s) {
    return s.size() >= SceneField::kExtensionLength && s.compare(s.size() - SceneField::kExtensionLength, SceneField::kExtensionLength, ".scene") == 0;
}

}  // namespace

std::string SceneField::Name() const {
    const auto slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

// "a/b.scene" gives "b"; a name without the extension is returned whole.
std::string SceneField::NameWithoutExtenssion() const {
    std::string name = Name();
    if (EndsWithExtension(name)) name.resize(name.size() - kExtensionLength);
    return name;
}

// Cuts by length alone, without checking what is cut; a path too short for both parts gives an
// empty string.
std::string SceneField::FullName() const {
    if (_path.size() < kRootPrefixLength + kExtensionLength) return {};
    return _path.substr(kRootPrefixLength, _path.size() - kRootPrefixLength - kExtensionLength);
}

Engine::Scene* SceneField::Scene() const {
    if (_path.empty()) return nullptr;
    for (Engine::Scene* s : Engine::Scenes().Loaded())
        if (s->path() == _path) return s;
    return nullptr;
}

void SceneField::ThrowIfEmpty() const {
    if (_path.empty()) throw Engine::ArgumentError("scene field empty");
}

}  // namespace Kalvo
