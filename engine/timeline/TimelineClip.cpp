/*
 * Computes a clip's eased weight and played fraction at a timeline time.
 */
#include "engine/timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

namespace {
float Smooth(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return static_cast<float>(t * t * (3 - 2 * t));
}
}  // namespace

float TimelineClip::Weight(double t) const {
    if (!Contains(t)) return 0;
    float w = 1;
    // The lower ramp wins where the two overlap. With an easeIn of 2, half a second in gives x =
    // 0.25 and a weight of 0.15625.
    if (easeIn > 0) w = std::min(w, Smooth((t - start) / easeIn));
    if (easeOut > 0) w = std::min(w, Smooth((end() - t) / easeOut));
    return w;
}

double TimelineClip::Progress(double t) const {
    if (t < start) return 0;
    if (t > end() || duration <= 0) return 1;
    return (t - start) / duration;
}

}  // namespace Engine
