#include "app/kalvo-autoplay/ScreenBot.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Tags.h"

namespace Kalvo::Autoplay {

namespace {

// Buttons a tap can reach now: shown, interactable, drawn with a size.
std::vector<Engine::Button*> PressableButtons() {
    std::vector<Engine::Button*> out;
    for (auto* root : Engine::Scenes().FindGameObjectsWithTag(Const::Tags::UIRoot))
        for (auto* button : root->GetComponentsInChildren<Engine::Button>(false)) {
            if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
            auto* rect = button->gameObject().GetComponent<Engine::RectTransform>();
            if (!rect || rect->screenRect().w <= 0 || rect->screenRect().h <= 0) continue;
            if (auto* image = button->gameObject().GetComponent<Engine::Image>(); image && !image->raycastTarget) continue;
            out.push_back(button);
        }
    return out;
}

}  // namespace

Engine::Button* ScreenBot::ContinueButton() {
    Engine::Button* found = nullptr;
    for (auto* button : PressableButtons())
        if (button->gameObject().name() == "Continue") found = button;  // later ones are drawn on top
    return found;
}

Engine::Button* ScreenBot::ButtonLabelled(const std::string& label) {
    for (auto* button : PressableButtons())
        for (auto* text : button->gameObject().GetComponentsInChildren<Engine::Text>(false))
            if (text->text() == label) return button;
    return nullptr;
}

void ScreenBot::Tap(const Engine::Button& button) {
    _frontEnd.InjectTap(button.gameObject().GetComponent<Engine::RectTransform>()->screenRect());
}

}  // namespace Kalvo::Autoplay
