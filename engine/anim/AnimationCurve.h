#pragma once
// A float curve of keyframes, interpolated linearly and held flat outside its keys.
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    void Fields(Visitor& v) { v("t", time)("v", value); }
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // sorted by time

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value) { return {{{0, value}}}; }

    bool empty() const { return keys.empty(); }
    float Evaluate(float t) const;
    // Time of the last key (0 when empty).
    float Duration() const { return keys.empty() ? 0.f : keys.back().time; }

    void Fields(Visitor& v) { v("keys", keys); }
};

}  // namespace Engine
