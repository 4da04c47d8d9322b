/*
 * Works out how long a clip runs and where in it a played time falls.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AnimationClip::Length() const {
    if (length >= 0) return length;
    float d = 0;
    for (const auto& c : curves) d = std::max(d, c.curve.Duration());
    return d;
}

float AnimationClip::LocalTime(float time) const {
    const float len = Length();
    if (len <= 0) return 0;
    if (loop) {
        float t = std::fmod(time, len);
        // fmod keeps the sign: -0.25 in a looping clip of length 1 becomes 0.75.
        return t < 0 ? t + len : t;
    }
    return std::clamp(time, 0.f, len);
}

}  // namespace Engine
