/*
 * Builds rotations from angles, axes and directions, turns them back into Euler angles, and blends
 * between them. Inputs too short to give a direction or a unit quaternion yield the identity
 * instead of a division by zero. The blends use the fact that q and -q are the same rotation, and
 * negate b when the dot product is negative to take the shorter way. Slerp and RotateTowards both
 * pass through SlerpUnclamped, which hands nearly equal inputs to LerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

float NormalizeAngle(float deg) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    float a = std::fmod(deg, 360.f);
    if (a < 0) a += 360.f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which belongs at 0.
    if (a >= 360.f) a -= 360.f;
    return a;
}

// Rotation with the given orthonormal basis as its columns.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each case extracts a component that is large enough to divide by, s being four times it.
    // Half a turn about y has the diagonal -1, 1, -1 and trace -1, so the third case applies with
    // s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near the poles both atan2 calls below would get arguments close to zero. The threshold snaps
    // x to 90 degrees from about 89.74 on, and also keeps asin within its domain.
    if (std::fabs(sinX) >= 0.99999f) {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        ex = std::copysign(90.f, sinX);
        Vector3 r = q * Vector3::right();  // with z = 0, right turns by y alone
        ey = std::atan2(-r.z, r.x) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (q.w * q.y + q.x * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    // asin and atan2 return signed angles, so an x of -30 comes out as 330.
    return {NormalizeAngle(ex), NormalizeAngle(ey), NormalizeAngle(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.f - 1e-6f) return identity();
    if (d <= -1.f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // If `from` lies along the right axis, the first cross product vanishes, so up is used
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(d's angle) and w is 1 + its cosine, which normalise to the
    // sine and cosine of half the angle. At 90 degrees that is 1 and 1, or 0.707 each. Opposite
    // directions would give all zeros, hence the earlier case.
    return Normalize({c.x, c.y, c.z, 1.f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // With `up` parallel to forward there is no right axis to derive, so the roll is whatever the
    // shortest turn gives.
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // Recomputed because `up` need not be perpendicular to forward; f and r are, so the result is
    // already unit length.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // As theta nears zero the weights below would divide by a vanishing sine. At this limit the
    // rotations are about 3.6 degrees apart, where a straight blend is close enough.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(std::min(d, 1.f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees between them and a limit of 30, t is 1/3. The cap at 1 stops at `to`, and
    // the zero test above avoids dividing by zero.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing by the squared length gives a true inverse even when q isn't unit length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-10f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q alike, and the minimum keeps rounding from pushing acos
    // out of its domain. The dot product is the cosine of half the angle, hence the doubling.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // Differences below about 0.16 degrees count as 0, so RotateTowards then returns `to` itself.
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

}  // namespace Engine
