#pragma once
// Headless time: every frame is exactly `step` seconds long and nothing waits, so tests run
// as fast as the CPU allows and see the same times on every run.
#include "engine/loop/Clock.h"

namespace Engine {

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : _step(step > 0 ? step : 1.0 / 60.0) {}
    double Advance() override {
        _now += _step;
        return _step;
    }
    double Now() const override { return _now; }
    double NominalStep() const override { return _step; }
    bool isVirtual() const override { return true; }

private:
    double _step;
    double _now = 0;
};

}  // namespace Engine
