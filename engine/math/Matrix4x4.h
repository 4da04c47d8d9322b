#pragma once
// A 4x4 float matrix, column-major (m[column * 4 + row]) as OpenGL takes it: the transforms of
// objects and cameras, and the camera's projection into clip space.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Camera space (x right, y up, z forward, left-handed as the world) to OpenGL clip space, depth
    // -1 at `nearPlane` and 1 at `farPlane`. `fovDeg` is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
    // The inverse of a transform made of rotation and translation only.
    static Matrix4x4 InverseRigid(Vector3 position, Quaternion rotation);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    // The point with w = 1, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
};

}  // namespace Engine
