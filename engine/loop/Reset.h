#pragma once
// Returns the engine to its state at start, so each test begins clean: destroys every scene
// (their OnDisable and OnDestroy run), stops routines, forgets queued work and timers, destroys
// task frames still suspended, restores the virtual clock and time, runs the reset hooks.
#include <functional>

namespace Engine {

void Reset();
// Reset, for the end of a program (saves unsaved preferences first).
void Shutdown();
// Subsystems with engine-wide state of their own (assets, audio, UI) register here; hooks run
// at the end of every Reset, in registration order.
void AddResetHook(std::function<void()> hook);

}  // namespace Engine
