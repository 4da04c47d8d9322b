/*
 * Holds one process-wide flag, false until set, for animation code to poll.
 */
#include "engine/anim/Motion.h"

namespace Engine::Motion {

namespace {
bool gReduced = false;
}

bool Reduced() { return gReduced; }
void SetReduced(bool reduced) { gReduced = reduced; }

}  // namespace Engine::Motion
