/*
 * Builds a page of three text lines over a dark background and runs its own small frame loop to
 * show it. ShowErrorScreen first clears the engine, sets the front end up again, then builds the
 * scene and draws frames until something ends the wait. BuildErrorScreen only makes the scene, so
 * it can be used without that loop.
 */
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

// An upper limit on the wait, so the program still ends when nobody is there to dismiss the
// screen.
constexpr auto kShownFor = std::chrono::seconds(8);

Engine::GameObject& Child(Engine::Scene& scene, Engine::GameObject& parent, const char* name) {
    Engine::GameObject& go = scene.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    go.AddComponent<Engine::RectTransform>().Stretch();
    return go;
}

// A line of text across the page between two heights (0 at the bottom, 1 at the top).
Engine::Text& Line(Engine::Scene& scene, Engine::GameObject& parent, const char* name, float bottom, float top) {
    // Child stretches the new object over its parent; the anchors below then narrow it to a band.
    // On a page 1000 units high, 0.62 to 0.7 is the strip from 620 to 700.
    Engine::GameObject& go = Child(scene, parent, name);
    auto& rect = *go.GetComponent<Engine::RectTransform>();
    rect.anchorMin = {0, bottom};
    rect.anchorMax = {1, top};
    rect.sizeDelta = {-120, 0};  // side margins
    return go.AddComponent<Engine::Text>();
}

}  // namespace

Engine::Scene& BuildErrorScreen(const std::string& message, const std::string& titleText, const std::string& hintText) {
    Engine::Scene& scene = Engine::Scenes().CreateScene("Error");
    Engine::GameObject& root = scene.CreateObject("UIRoot");
    root.AddComponent<Engine::RectTransform>().Stretch();
    root.AddComponent<Engine::Canvas>();
    Child(scene, root, "Background").AddComponent<Engine::Image>().color = {0.08f, 0.08f, 0.1f, 1};
    Engine::Text& title = Line(scene, root, "Title", 0.62f, 0.7f);
    title.SetBold(true);
    title.SetFontSize(60);
    title.SetText(titleText);
    Engine::Text& what = Line(scene, root, "Message", 0.38f, 0.6f);
    what.richText = false;  // shown as it is, whatever brackets it holds
    what.SetFontSize(40);
    what.SetText(message);
    Engine::Text& hint = Line(scene, root, "Hint", 0.28f, 0.34f);
    hint.color = {0.7f, 0.7f, 0.75f, 1};
    hint.SetFontSize(36);
    hint.SetText(hintText);
    return scene;
}

void ShowErrorScreen(Engine::FrontEnd& frontEnd, const std::string& message) {
    // Has to come before the setup below, which gives the front end its clock and attachment anew
    // after the reset.
    Engine::Reset();  // the game's scenes and routines go; the screen alone runs
    frontEnd.ConfigureClock();
    frontEnd.Attach();
    BuildErrorScreen(message);
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto until = std::chrono::steady_clock::now() + kShownFor;
    bool pressed = false;
    while (!frontEnd.quitRequested() && std::chrono::steady_clock::now() < until) {
        frontEnd.RunFrame();
        // A click counts once the button comes up again.
        if (Engine::Input::anyKeyDown() || (pressed && !Engine::Input::pointerDown())) break;
        // Remembers the press for later frames: button down in one frame sets this, and the first
        // frame with it up leaves the loop. A key ends the loop in the frame it goes down.
        pressed = pressed || Engine::Input::pointerDown();
    }
}

}  // namespace Kalvo::App
