#pragma once
// Scalar helpers with the conventional game-engine semantics.
#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// The smallest positive float (a denormal), the engine's epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `value` lies between a and b as 0..1 (0 when a == b).
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.f; }
float MoveTowards(float current, float target, float maxDelta);
// Equal when |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
bool Approximately(float a, float b);

// The critically damped spring step of the game engines: moves `current` towards `target`,
// reaching it in about `smoothTime` seconds, never overshooting; `velocity` carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

// Two-dimensional gradient noise, 0.5 on whole coordinates, in [0, 1].
float PerlinNoise(float x, float y);

// `t` wrapped into [0, length).
float Repeat(float t, float length);
// `t` bouncing between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);

constexpr float Sign(float f) { return f >= 0 ? 1.f : -1.f; }
inline float Abs(float f) { return std::fabs(f); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// Halves round to the even neighbour.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
inline float Round(float f) { return std::nearbyint(f); }
template <class T>
constexpr T Min(T a, T b) { return a < b ? a : b; }
template <class T>
constexpr T Max(T a, T b) { return a > b ? a : b; }

}  // namespace Engine::Mathf
