#include "game/flow/SceneBackdrop.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(SceneBackdrop);

namespace {
constexpr const char* kPictures[] = {"Stage/Background", "Backdrop"};

Engine::Image* Picture(Engine::GameObject& root, const char* path) {
    auto* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<Engine::Image>() : nullptr;
}

void ShowPictures(bool show) {
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    for (const char* path : kPictures)
        if (auto* image = Picture(*root, path)) image->SetEnabled(show);
}
}  // namespace

void SceneBackdrop::OnEnable() {
    if (_sprite.empty()) return ShowPictures(false);
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    for (const char* path : kPictures) {
        if (auto* image = Picture(*root, path)) {
            image->sprite = _sprite + (path == kPictures[0] ? ".png" : "_wide.png");
            image->SetEnabled(true);
        }
    }
}

void SceneBackdrop::OnDisable() {
    // Hidden behind a full-screen scene or unloaded: the pictures come back for what is under it.
    if (_sprite.empty()) ShowPictures(true);
}

}  // namespace Kalvo::Controller
