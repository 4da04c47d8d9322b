#include "game/flow/SceneBackdrop.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(SceneBackdrop);

namespace {
void SetSprite(Engine::GameObject& root, const char* path, const std::string& sprite) {
    auto* t = root.transform().Find(path);
    if (auto* image = t ? t->gameObject().GetComponent<Engine::Image>() : nullptr) image->sprite = sprite;
}

void ShowPictures(Engine::GameObject& root, bool show) {
    for (const char* path : {"Stage/Background", "Backdrop"})
        if (auto* t = root.transform().Find(path)) t->gameObject().SetActive(show);
}
}  // namespace

void SceneBackdrop::OnEnable() {
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    if (_sceneView) ShowPictures(*root, false);
    if (_sprite.empty()) return;
    SetSprite(*root, "Stage/Background", _sprite + ".png");
    SetSprite(*root, "Backdrop", _sprite + "_wide.png");
}

void SceneBackdrop::OnDisable() {
    if (!_sceneView) return;
    if (Engine::GameObject* root = Engine::GameObject::Find("UIRoot")) ShowPictures(*root, true);
}

}  // namespace Kalvo::Controller
