#pragma once
// A player's tap through a front end: a press and a release at the centre of a screen rectangle,
// delivered with the next frame's input.
#include "engine/render/DrawList.h"
#include "engine/render/FrontEnd.h"

namespace KalvoTest {

inline void InjectTap(Engine::FrontEnd& frontEnd, const Engine::ScreenRect& r) {
    Engine::InputEvent e;
    e.x = r.x + r.w / 2;
    e.y = r.y + r.h / 2;
    e.kind = Engine::InputEvent::Kind::PointerDown;
    frontEnd.Inject(e);
    e.kind = Engine::InputEvent::Kind::PointerUp;
    frontEnd.Inject(e);
}

}  // namespace KalvoTest
