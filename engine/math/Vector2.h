/*
 * Holds two floats by value, with arithmetic, lengths and interpolation built on one another:
 * compound assignments go through the binary operators, and Distance through magnitude. Equality
 * is a distance test, so it isn't transitive, and a chain of equal neighbours can end in unequal
 * vectors. The scalar-first product at the end only forwards to the member operator.
 */
#pragma once
// A 2D vector of floats with the usual game-engine operations.
#include <cmath>
#include <string_view>

#include "engine/math/MathFields.h"

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared limit, as operator== does with 1e-10 for
    // 1e-5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero, which avoids dividing by zero but means the
        // result isn't always unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Equal when closer than 1e-5, the engine convention for vector equality.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return a + (b - a) * t;
    }
    // A t outside 0..1 goes past the ends: from (0, 0) to (1, 2), t = 2 gives (2, 4).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returns the target exactly once it is within reach. The zero test matters when maxDelta
        // is negative, where d / m would otherwise be 0 / 0.
        if (m <= maxDelta || m == 0) return target;
        // From (0, 0) to (3, 4) by 1, m is 5 and the result is (0.6, 0.8).
        return current + d / m * maxDelta;
    }
    // Works on each component separately, so the result may be neither input: (1, 5) and (3, 2)
    // give (1, 2). With one NaN component, fmin takes the other number.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

    void VisitAs(Visitor& v, std::string_view key) {
        // The order here fixes how array input such as [x, y] is read, and must match the names.
        float* values[] = {&x, &y};
        const char* names[] = {"x", "y"};
        VisitComponents(v, key, values, names, 2);
    }
    void Fields(Visitor& v) { v("x", x)("y", y); }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace Engine
