#pragma once
// A rotation as a unit quaternion, with Euler angles in degrees applied z, then x, then y.
#include <string_view>

#include "engine/math/MathFields.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    Quaternion normalized() const { return Normalize(*this); }

    // Composition: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Same rotation (q and -q are the same rotation).
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }

    void VisitAs(Visitor& v, std::string_view key) {
        float* values[] = {&x, &y, &z, &w};
        const char* names[] = {"x", "y", "z", "w"};
        VisitComponents(v, key, values, names, 4);
    }
    void Fields(Visitor& v) { v("x", x)("y", y)("z", z)("w", w); }
};

}  // namespace Engine
