/*
 * Measures a chain of cubic curves once, on construction, so that later queries can be made by
 * distance. The constructor fills _table with the running length at evenly spaced curve
 * parameters. A query wraps its distance, looks it up in the table to get a segment and parameter,
 * then evaluates the cubic or its derivative there. Paths without a complete segment are answered
 * before the table is used.
 */
#include "engine/math/BezierPath.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace Engine {

BezierPath::BezierPath(std::vector<Vector3> controlPoints, bool closed) : _points(std::move(controlPoints)), _closed(closed) {
    // The repeated first anchor ends the last segment: 6 points become 7, which makes (7 - 1) / 3
    // = 2 segments.
    if (_closed && _points.size() >= 3) _points.push_back(_points.front());
    // The leading zero gives the first sample an entry before it, which Locate reads as i - 1.
    _table.push_back(0);
    const int n = segmentCount();
    for (int s = 0; s < n; ++s) {
        Vector3 prev = SegmentPoint(s, 0);
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(i) / kSamplesPerSegment);
            _length += Vector3::Distance(prev, p);
            _table.push_back(_length);
            prev = p;
        }
    }
}

BezierPath BezierPath::Through(const std::vector<Vector3>& anchors, bool closed) {
    const int n = static_cast<int>(anchors.size());
    if (n < 2) return BezierPath(anchors, false);
    auto at = [&](int i) {
        // The second modulo keeps negative indices valid: with n = 4, -1 % 4 is -1, and (-1 + 4) %
        // 4 is 3.
        if (closed) return anchors[static_cast<std::size_t>((i % n + n) % n)];
        return anchors[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    std::vector<Vector3> points;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = at(i), b = at(i + 1);
        const float span = Vector3::Distance(a, b) / 3.f;
        const Vector3 outA = (at(i + 1) - at(i - 1)).normalized() * span;
        const Vector3 inB = (at(i + 2) - at(i)).normalized() * span;
        points.push_back(a);
        points.push_back(a + outA);
        points.push_back(b - inB);
    }
    // The open path ends on its last anchor; the closed one returns to the first by itself.
    if (!closed) points.push_back(anchors.back());
    return BezierPath(std::move(points), closed);
}

// Points beyond the last full segment are ignored: 9 points give 2 segments, and the last two go
// unused.
int BezierPath::segmentCount() const { return _points.size() < 4 ? 0 : static_cast<int>((_points.size() - 1) / 3); }

Vector3 BezierPath::SegmentPoint(int segment, float u) const {
    const Vector3* p = &_points[static_cast<std::size_t>(segment) * 3];
    const float v = 1 - u;
    return p[0] * (v * v * v) + p[1] * (3 * v * v * u) + p[2] * (3 * v * u * u) + p[3] * (u * u * u);
}

Vector3 BezierPath::SegmentDerivative(int segment, float u) const {
    const Vector3* p = &_points[static_cast<std::size_t>(segment) * 3];
    const float v = 1 - u;
    return (p[1] - p[0]) * (3 * v * v) + (p[2] - p[1]) * (6 * v * u) + (p[3] - p[2]) * (3 * u * u);
}

float BezierPath::Wrap(float distance) const {
    if (_length <= 0) return 0;
    // A distance equal to the length stays at the end of the path instead of wrapping to the
    // start.
    if (distance >= 0 && distance <= _length) return distance;
    return Mathf::Repeat(distance, _length);
}

void BezierPath::Locate(float distance, int& segment, float& u) const {
    // The first sample at or past the distance, then linear between it and the one before.
    auto it = std::lower_bound(_table.begin() + 1, _table.end(), distance);
    if (it == _table.end()) --it;
    const auto i = static_cast<int>(it - _table.begin());
    const float d0 = _table[static_cast<std::size_t>(i - 1)], d1 = *it;
    // If entries 49 and 50 hold 2.0 and 2.5, distance 2.1 gives i = 50 and f = 0.2, so segment 49
    // / 48 = 1 and u = (1 + 0.2) / 48 = 0.025. Equal entries, from a stretch without length, give
    // 0 instead of dividing by zero.
    const float f = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.f;
    segment = (i - 1) / kSamplesPerSegment;
    u = (static_cast<float>((i - 1) % kSamplesPerSegment) + f) / kSamplesPerSegment;
}

Vector3 BezierPath::PointAtDistance(float distance) const {
    if (segmentCount() == 0) return _points.empty() ? Vector3{} : _points.front();
    int s;
    float u;
    Locate(Wrap(distance), s, u);
    return SegmentPoint(s, u);
}

Vector3 BezierPath::DirectionAtDistance(float distance) const {
    if (segmentCount() == 0) return Vector3::forward();
    int s;
    float u;
    Locate(Wrap(distance), s, u);
    const Vector3 d = SegmentDerivative(s, u).normalized();
    // The derivative vanishes where a handle sits on its anchor, for example, and so gives no
    // direction.
    return d == Vector3::zero() ? Vector3::forward() : d;
}

Quaternion BezierPath::RotationAtDistance(float distance, Vector3 up) const {
    return Quaternion::LookRotation(DirectionAtDistance(distance), up);
}

}  // namespace Engine
