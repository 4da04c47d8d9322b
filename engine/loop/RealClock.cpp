/*
 * Measures each frame from the end of the previous Advance to the end of this one, so the time
 * slept for pacing is part of the delta.
 */
#include "engine/loop/RealClock.h"

#include <algorithm>
#include <thread>

namespace Engine {

RealClock::RealClock(int targetFrameRate, double maximumDeltaTime)
    : _targetFrameRate(targetFrameRate), _maximumDeltaTime(maximumDeltaTime), _start(Steady::now()), _lastFrame(_start) {}

double RealClock::Advance() {
    if (_targetFrameRate > 0) {
        const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / _targetFrameRate));
        // Returns at once when the frame has already overrun its slot.
        std::this_thread::sleep_until(_lastFrame + frame);
    }
    const auto now = Steady::now();
    const double delta = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    // With the default cap, a two-second stall yields a third of a second, while Now still counts
    // both.
    return std::clamp(delta, 0.0, _maximumDeltaTime);
}

double RealClock::Now() const { return std::chrono::duration<double>(Steady::now() - _start).count(); }

}  // namespace Engine
