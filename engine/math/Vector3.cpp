/*
 * Moves a point towards a target along a damped spring curve, one time step per call. The speed
 * lives in the caller's `velocity`, which must be handed back on the next call.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

namespace Engine {

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    // The speed limit applies to the whole vector, not per axis.
    const float maxChange = maxSpeed * smoothTime;
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    // Pulls a far target in to the limited distance; the overshoot test below needs the real one,
    // kept in originalTarget.
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive product means the step passed the real target, so it stops exactly there with
    // zero velocity.
    if (Vector3::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace Engine
