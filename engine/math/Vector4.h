/*
 * Four-component counterpart of Vector3 in the same value style, where lengths, products and
 * comparisons count w like the other three.
 */
#pragma once
// A 4D vector of floats.
#include <cmath>
#include <string_view>

#include "engine/math/MathFields.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Implicit, with w = 0 unless given. In homogeneous coordinates that is a direction; a point
    // needs w = 1.
    constexpr Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Vectors closer than 1e-5 count as equal, and a difference in w alone is enough to tell them
    // apart.
    bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // Keeps the result between `a` and `b`: t = 2 gives the same as t = 1.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return a + (b - a) * t;
    }

    void VisitAs(Visitor& v, std::string_view key) {
        float* values[] = {&x, &y, &z, &w};
        // Must stay in the order of the pointers above, with the count passed below matching both.
        const char* names[] = {"x", "y", "z", "w"};
        VisitComponents(v, key, values, names, 4);
    }
    void Fields(Visitor& v) { v("x", x)("y", y)("z", z)("w", w); }
};

}  // namespace Engine
