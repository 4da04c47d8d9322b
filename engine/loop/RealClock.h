#pragma once
// Wall-clock time for the window: paces frames to the target frame rate (0 = no pacing) and
// measures real deltas, capped so a stall does not become one giant step.
#include <chrono>

#include "engine/loop/Clock.h"

namespace Engine {

class RealClock final : public Clock {
public:
    explicit RealClock(int targetFrameRate = 60, double maximumDeltaTime = 1.0 / 3.0);
    double Advance() override;
    double Now() const override;
    double NominalStep() const override { return _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 1.0 / 60.0; }
    bool isVirtual() const override { return false; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

private:
    using Steady = std::chrono::steady_clock;
    int _targetFrameRate;
    double _maximumDeltaTime;
    Steady::time_point _start;
    Steady::time_point _lastFrame;
};

}  // namespace Engine
