#pragma once
// Helpers of the swipe sliders. A slider released short of its end glides back to 0 over `seconds` of game time, without
// raising its change event; the routine ends in the frame after it reached 0.
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Kalvo::View::DialogSystem {

Engine::Routine GlideBack(Engine::Ref<Engine::Slider> slider, float seconds);

// Places a slider's fill between its handle and the end it starts from: the right end for a
// slider that runs from right to left.
void PlaceFill(Engine::Slider& slider);

// The arrow on a slider's handle (the handle's first child), if any.
Engine::Image* HandleArrow(const Engine::Slider* slider);

}  // namespace Kalvo::View::DialogSystem
