#pragma once
// A path of cubic Bézier segments with an arc-length table, so that points and rotations can be
// asked for at a distance along it or at a fraction of its length. Past either end the path
// wraps around (a car driving a closed loop, or starting over).
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class BezierPath {
public:
    BezierPath() = default;
    // Control points anchor, handle, handle, anchor, handle, handle, anchor... (3n + 1 of them;
    // a closed path adds two handles and returns to the first anchor).
    BezierPath(std::vector<Vector3> controlPoints, bool closed);
    // A smooth path through `anchors`, its handles a third of the way to the neighbours along the
    // neighbours' chord.
    static BezierPath Through(const std::vector<Vector3>& anchors, bool closed);

    float length() const { return _length; }
    bool closed() const { return _closed; }
    const std::vector<Vector3>& controlPoints() const { return _points; }
    int segmentCount() const;

    Vector3 PointAtDistance(float distance) const;
    Vector3 DirectionAtDistance(float distance) const;
    // Forward along the path, up as close to `up` as the direction allows.
    Quaternion RotationAtDistance(float distance, Vector3 up = Vector3::up()) const;
    // t is a fraction of the length: 0.5 is halfway by distance, not by segment.
    Vector3 PointAtTime(float t) const { return PointAtDistance(t * _length); }
    Quaternion RotationAtTime(float t, Vector3 up = Vector3::up()) const { return RotationAtDistance(t * _length, up); }

    // The point of segment `segment` at its curve parameter u in [0, 1].
    Vector3 SegmentPoint(int segment, float u) const;
    Vector3 SegmentDerivative(int segment, float u) const;

private:
    static constexpr int kSamplesPerSegment = 48;
    // The segment and its curve parameter at a distance (already wrapped into [0, length]).
    void Locate(float distance, int& segment, float& u) const;
    float Wrap(float distance) const;

    std::vector<Vector3> _points;
    bool _closed = false;
    std::vector<float> _table;  // cumulative length at each sample, kSamplesPerSegment per segment
    float _length = 0;
};

}  // namespace Engine
