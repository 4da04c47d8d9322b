#pragma once
// The window's last screen after a failure: what went wrong in plain words on a dark page, until
// the player closes the window, presses a key or clicks, or a few seconds have passed. Built in
// code, so it shows even when the content folder is what failed.
#include <string>

namespace Engine {
class FrontEnd;
class Scene;
}  // namespace Engine

namespace Kalvo::App {

// Adds the screen as a scene of its own, under `title` and above `hint`.
Engine::Scene& BuildErrorScreen(const std::string& message, const std::string& title = "Kalvo has stopped",
                                const std::string& hint = "Press any key or close the window.");
// Clears every scene, then shows the screen in `frontEnd` until it is dismissed.
void ShowErrorScreen(Engine::FrontEnd& frontEnd, const std::string& message);

}  // namespace Kalvo::App
