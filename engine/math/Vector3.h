/*
 * Gives other code a small value type that is passed by copy, with arithmetic operators that
 * return new vectors and compound ones built on them. The normalizing, projecting and angle
 * helpers give a fixed answer for lengths near zero instead of dividing by them. The visitor hooks
 * expose the components either under one key or as three separate fields.
 */
#pragma once
// A 3D vector of floats with the usual game-engine operations (left-handed: y up, z forward).
#include <cmath>
#include <string_view>

#include "engine/math/MathFields.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 fits wherever a Vector3 is wanted, with z = 0. The way back drops z
    // and therefore has to be spelled out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, so callers can test for zero instead of
        // meeting NaN. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equal when closer than 1e-5, the engine convention for vector equality.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign: Cross(right(), up()) gives (0, 0, 1), which is
    // forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // A t outside 0..1 stops at an end point; LerpUnclamped carries on, so t = 1.5 lands half
        // the way beyond `b`.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning `target` itself lets callers arrive exactly, without rounding. The zero test
        // also covers a negative maxDelta, where d / m would divide by zero.
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float s = onNormal.sqrMagnitude();
        // Dividing by the squared length means `onNormal` need not be unit length: (3, 4, 0) on
        // (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
        return s < 1e-12f ? Vector3{} : onNormal * (Dot(v, onNormal) / s);
    }
    // A normal too short to project on leaves `v` unchanged, since Project then gives zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // The unsigned angle in degrees between two directions.
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN.
        c = c < -1 ? -1 : c > 1 ? 1 : c;
        return std::acos(c) * 57.29578f;
    }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    // Critically damped smoothing towards `target` (see Mathf::SmoothDamp); maxSpeed limits the
    // whole vector, not each axis.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    void VisitAs(Visitor& v, std::string_view key) {
        float* values[] = {&x, &y, &z};
        // Names and pointers are matched by index, so both arrays and the count must change
        // together.
        const char* names[] = {"x", "y", "z"};
        VisitComponents(v, key, values, names, 3);
    }
    void Fields(Visitor& v) { v("x", x)("y", y)("z", z); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace Engine
