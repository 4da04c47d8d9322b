#pragma once
// The UI's frame work: lays out every canvas of the loaded scenes, draws them back to front into
// a draw list, keeps the touch targets in draw order, and delivers pointer input to the elements
// under the pointer (down, up, click, drag), as long as an enabled event system exists. The
// keyboard reaches the buttons of the top-most screen: Tab and the arrows move a visible focus in
// reading order, Enter presses the focused button (or the only one), Escape goes back (BackStack).
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"

namespace Engine {

class GameObject;

namespace UiSystem {

// Lays out and draws every active canvas for a screen of `width` x `height` pixels. With
// `describeScreen`, also lists the texts and buttons of the top-most screen in `out.screen`.
void BuildFrame(DrawList& out, float width, float height, bool describeScreen = false);
// Delivers pointer events against the touch targets of the last built frame.
void Dispatch(const std::vector<InputEvent>& events);
// The top-most element under a point of the last frame that catches the pointer, or nullptr.
GameObject* HitTest(float x, float y);
// The button the keyboard is on, or nullptr.
GameObject* FocusedButton();
// Forgets pointer state and touch targets (tests, scene resets).
void Reset();

}  // namespace UiSystem

}  // namespace Engine
