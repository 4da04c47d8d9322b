#pragma once
// The window's last screen after a failure: what went wrong in plain words on a dark page, until
// the player closes the window, presses a key or clicks, or a few seconds have passed. Built in
// code, so it shows even when the content folder is what failed.
#include <string>

namespace Engine { class FrontEnd; }

namespace Kalvo::App {

// Adds the screen as a scene of its own.
void BuildErrorScreen(const std::string& message);
// Clears every scene, then shows the screen in `frontEnd` until it is dismissed.
void ShowErrorScreen(Engine::FrontEnd& frontEnd, const std::string& message);

}  // namespace Kalvo::App
