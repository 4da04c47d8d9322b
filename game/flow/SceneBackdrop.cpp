#include "game/flow/SceneBackdrop.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(SceneBackdrop);

namespace {
// No sprite hides the picture, so the scene's 3D view shows behind the persons.
void SetSprite(Engine::GameObject& root, const char* path, const std::string& sprite) {
    auto* t = root.transform().Find(path);
    auto* image = t ? t->gameObject().GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    image->SetEnabled(!sprite.empty());
    if (!sprite.empty()) image->sprite = sprite;
}
}  // namespace

void SceneBackdrop::OnEnable() {
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    SetSprite(*root, "Stage/Background", _sprite.empty() ? _sprite : _sprite + ".png");
    SetSprite(*root, "Backdrop", _sprite.empty() ? _sprite : _sprite + "_wide.png");
}

}  // namespace Kalvo::Controller
