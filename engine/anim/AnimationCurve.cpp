/*
 * Evaluates a keyframe curve at a time by searching its sorted keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return {{{t0, v0}, {t1, v1}}};
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly inside the keys, so `hi` and the key before it both
    // exist. Keys (0, 0) and (2, 10) at t = 0.5 give 2.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

}  // namespace Engine
