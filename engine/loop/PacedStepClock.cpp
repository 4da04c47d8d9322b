#include "engine/loop/PacedStepClock.h"

#include <algorithm>
#include <thread>

namespace Engine {

double PacedStepClock::Advance() {
    const auto step = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(_step));
    std::this_thread::sleep_until(_lastFrame + step);
    // A frame that overran does not make the next ones hurry to catch up.
    _lastFrame = std::max(_lastFrame + step, Steady::now() - step);
    _now += _step;
    return _step;
}

}  // namespace Engine
