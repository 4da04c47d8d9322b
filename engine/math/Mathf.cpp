/*
 * Steps, smooths, compares and wraps scalars, and computes gradient noise. The angle functions
 * rest on Repeat, which folds a difference into one turn before DeltaAngle picks the shorter way
 * round. Nothing is stored between calls: SmoothDamp's velocity belongs to the caller, who passes
 * the same variable back at each step.
 */
#include "engine/math/Mathf.h"

#include <cstdint>


namespace Engine::Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target stops the value from stepping back and forth across it: 9
    // towards 10 by 3 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values, to about 0.001 at 1000. The Epsilon term keeps it above
    // zero, without which the strict comparison would find 0 unequal to 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step returns here too, along with zero and negative
    // ones.
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, which is why the
    // real one was kept for the overshoot test.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        // Output now equals the target, so this sets the velocity to zero and the next step starts
        // at rest.
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

namespace {

// Ken Perlin's reference permutation.
constexpr std::uint8_t kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index, so callers may add offsets that run past 255.
int P(int i) { return kPerm[i & 255]; }

// Slope and curvature are zero at 0 and 1, so neighbouring noise cells join without a visible
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The dot product of (x, y) with one of eight directions, four diagonal and four along the axes,
// chosen by the low three bits.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    // The pattern repeats every 256 units, and negative cells wrap as well: -1 becomes 255.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // One hash for each corner of the cell, x offset first, then y. Adjacent cells get the same
    // hash for a shared corner, which keeps the noise continuous.
    const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    const float n = LerpUnclamped(LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1, dy), u),
                                  LerpUnclamped(Grad(ab, dx, dy - 1), Grad(bb, dx - 1, dy - 1), u), v);
    return Clamp01(0.5f + 0.5f * n);
}

float Repeat(float t, float length) {
    if (length == 0) return 0;
    // Rounding down makes negatives wrap upwards: t = -1 with length 5 gives -1 + 5 = 4. The clamp
    // catches rounding errors.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    // A full bounce takes twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // From 10 to 350 the difference is 340, which becomes -20; exactly 180 stays positive.
    if (d > 180.f) d -= 360.f;
    return d;
}

// The result isn't wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, to go the short way: from 350 to 10 by 5 it heads for 370
    // and returns 355.
    return MoveTowards(current, current + d, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

}  // namespace Engine::Mathf
