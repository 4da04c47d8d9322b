#include "app/kalvo/ErrorScreen.h"

#include <chrono>

#include "engine/input/Input.h"
#include "engine/loop/Reset.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kalvo::App {

namespace {

constexpr auto kShownFor = std::chrono::seconds(8);

Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const char* name) {
    Engine::GameObject& go = scene.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    go.AddComponent<Engine::RectTransform>().Stretch();
    return go;
}

}  // namespace

void BuildErrorScreen(const std::string& message) {
    Engine::Scene& scene = Engine::Scenes().CreateScene("Error");
    Engine::GameObject& root = scene.CreateObject("UIRoot");
    root.AddComponent<Engine::RectTransform>().Stretch();
    root.AddComponent<Engine::Canvas>();
    Child(scene, root, "Background").AddComponent<Engine::Image>().color = {0.08f, 0.08f, 0.1f, 1};
    Engine::GameObject& textObject = Child(scene, root, "Message");
    textObject.GetComponent<Engine::RectTransform>()->sizeDelta = {-120, -240};  // margins
    auto& text = textObject.AddComponent<Engine::Text>();
    text.richText = false;  // the message is shown as it is, whatever brackets it holds
    text.SetFontSize(44);
    text.SetText("Kalvo has stopped.\n\n" + message + "\n\nPress any key or close the window.");
}

void ShowErrorScreen(Engine::FrontEnd& frontEnd, const std::string& message) {
    Engine::Reset();  // the game's scenes and routines go; the screen alone runs
    frontEnd.ConfigureClock();
    frontEnd.Attach();
    BuildErrorScreen(message);
    const auto until = std::chrono::steady_clock::now() + kShownFor;
    bool pressed = false;
    while (!frontEnd.quitRequested() && std::chrono::steady_clock::now() < until) {
        frontEnd.RunFrame();
        // A click counts once the button comes up again.
        if (Engine::Input::anyKeyDown() || (pressed && !Engine::Input::pointerDown())) break;
        pressed = pressed || Engine::Input::pointerDown();
    }
}

}  // namespace Kalvo::App
