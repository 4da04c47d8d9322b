#pragma once
// Waiting as a task: Delay counts game time (scaled, stops while time scale is 0), DelayRealtime
// counts clock time, NextFrame ends in the next frame's continuation phase. A cancelled token ends
// them with OperationCanceledError (at once when it already is cancelled).
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Engine {

Task<> Delay(int milliseconds, CancellationToken token = {});
Task<> DelayRealtime(int milliseconds, CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});

}  // namespace Engine
