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
}  // namespace

void SceneBackdrop::OnEnable() {
    if (_sprite.empty()) return;
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    SetSprite(*root, "Stage/Background", _sprite + ".png");
    SetSprite(*root, "Backdrop", _sprite + "_wide.png");
}

}  // namespace Kalvo::Controller
