#pragma once
// Whether the player asked for reduced motion. The engine's animations honour it in one place
// each: the animator ends its transitions and one-shot clips at once, so slides, shakes, zooms
// and fades become cuts; code that moves things on its own (tweens, cameras) asks here.
namespace Engine::Motion {

bool Reduced();
void SetReduced(bool reduced);

}  // namespace Engine::Motion
