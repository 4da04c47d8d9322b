#pragma once
// Frames of exactly one step, as on the virtual clock, but paced to real time, as in the window:
// a recorded session plays at the speed the player sees and shows the same times when it is
// replayed headless on the virtual clock. A slow frame makes the game slower, never its steps longer.
#include <chrono>

#include "engine/loop/Clock.h"

namespace Engine {

class PacedStepClock final : public Clock {
public:
    explicit PacedStepClock(int framesPerSecond = 60) : _step(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60)) {}
    double Advance() override;
    double Now() const override { return _now; }
    double NominalStep() const override { return _step; }
    // Its times are the frames', not the wall's.
    bool isVirtual() const override { return true; }

private:
    using Steady = std::chrono::steady_clock;
    double _step;
    double _now = 0;
    Steady::time_point _lastFrame = Steady::now();
};

}  // namespace Engine
