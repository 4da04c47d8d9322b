/*
 * Builds and applies transforms to column vectors, so in a * b the right-hand matrix acts first.
 * TRS and InverseRigid keep the bottom row at 0 0 0 1, while Perspective puts depth into w.
 * MultiplyPoint therefore divides by w, and MultiplyVector uses w = 0 so that translation drops
 * out.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    const Vector3 x = q * Vector3(s.x, 0, 0), y = q * Vector3(0, s.y, 0), z = q * Vector3(0, 0, s.z);
    Matrix4x4 r;
    // Each group of four is a column: the three rotated and scaled axes, then the position.
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    const float t = 1.f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.m = {};
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    // With n = 1 and f = 3 these two entries are 2 and -3, so z = 1 gives -1 / 1 = -1 and z = 3
    // gives 3 / 3 = 1.
    r(2, 2) = (f + n) / (f - n);
    r(2, 3) = -2.f * f * n / (f - n);
    r(3, 2) = 1;
    return r;
}

Matrix4x4 Matrix4x4::InverseRigid(Vector3 p, Quaternion q) {
    const Quaternion inv = Quaternion::Inverse(q);
    Matrix4x4 r = TRS(Vector3::zero(), inv, Vector3::one());
    // The inverse rotation also turns the offset, since inv * (v - p) equals inv * v + inv * -p.
    const Vector3 t = inv * -p;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += (*this)(row, k) * in[k];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    const float w = r.w != 0 ? r.w : 1;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Vector4 r = *this * Vector4(v.x, v.y, v.z, 0);
    return {r.x, r.y, r.z};
}

}  // namespace Engine
