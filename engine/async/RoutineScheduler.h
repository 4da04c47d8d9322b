#pragma once
// Runs the routines hosted by components, frame by frame (see Routine.h for the rules).
// Engine-internal: game code uses Component::StartRoutine / StopRoutine.
#include <cstddef>

#include "engine/async/Routine.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    static RoutineHandle Start(Component& host, Routine routine);
    static void Stop(Component& host, RoutineHandle handle);
    static void StopAll(Component& host);
    static bool IsRunning(RoutineHandle handle);

    // The loop's routine phase (after Update) and end-of-frame phase.
    static void RunFrame();
    static void RunEndOfFrame();

    static std::size_t count();
    // Destroys every routine frame (Engine::Reset).
    static void Clear();
    // One routine less on `host` (bookkeeping for Component::_routineCount).
    static void CountDown(Component& host);
};

}  // namespace Engine
