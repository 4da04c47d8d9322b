#pragma once
// A player's tap through a front end: a press and a release at the centre of a screen rectangle,
// delivered with the next frame's input.
#include "engine/render/DrawList.h"
#include "engine/render/FrontEnd.h"

namespace KalvoTest {

inline void InjectTap(Engine::FrontEnd& frontEnd, const Engine::ScreenRect& r) { frontEnd.InjectTap(r); }

}  // namespace KalvoTest
