/*
 * Switches the game screen's two background images as a scene's environment is enabled and
 * disabled. The images are found by path under "UIRoot" each time, and a missing root or image is
 * passed over.
 */
#include "game/flow/SceneBackdrop.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(SceneBackdrop);

namespace {
Engine::Image* Picture(Engine::GameObject& root, const char* path) {
    auto* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<Engine::Image>() : nullptr;
}
void SetSprite(Engine::GameObject& root, const char* path, const std::string& sprite) {
    if (auto* image = Picture(root, path)) {
        image->sprite = sprite;
        image->SetEnabled(true);
    }
}
void ShowPictures(bool show) {
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    for (const char* path : {"Stage/Background", "Backdrop"})
        if (auto* image = Picture(*root, path)) image->SetEnabled(show);
}
}  // namespace

// _show3D wins over _sprite: a 3D scene only hides the images and sets no picture.
void SceneBackdrop::OnEnable() {
    if (_show3D) {
        ShowPictures(false);
        return;
    }
    if (_sprite.empty()) return;
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    if (!root) return;
    // A _sprite of "bg/park" gives "bg/park.png" here and "bg/park_wide.png" below.
    SetSprite(*root, "Stage/Background", _sprite + ".png");
    SetSprite(*root, "Backdrop", _sprite + "_wide.png");
}

// Undoes only the hiding; a picture set by OnEnable stays in place.
void SceneBackdrop::OnDisable() {
    if (_show3D) ShowPictures(true);
}

}  // namespace Kalvo::Controller
