#include "engine/math/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include "tests/support/ExpectNear.h"

using Engine::BezierPath;
using Engine::Quaternion;
using Engine::Vector3;

using KalvoTest::ExpectNear;

namespace {

// A straight segment whose handles bunch up at one end: by curve parameter the point runs
// unevenly, by distance it must not.
BezierPath Skewed() { return BezierPath({{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, {0, 0, 10}}, false); }

}  // namespace

TEST(BezierPath, PointsAtADistanceFollowTheArcLengthNotTheCurveParameter) {
    const BezierPath p = Skewed();
    EXPECT_NEAR(p.length(), 10, 1e-3f);
    ExpectNear(p.PointAtDistance(2.5f), {0, 0, 2.5f}, 0.02f);
    ExpectNear(p.PointAtDistance(7), {0, 0, 7}, 0.02f);
    ExpectNear(p.PointAtTime(0.5f), {0, 0, 5}, 0.02f);
    // The curve parameter halfway is far from the middle: the table is what makes the difference.
    EXPECT_GT(std::fabs(p.SegmentPoint(0, 0.5f).z - 5), 1);
}

TEST(BezierPath, AQuarterCircleHasItsLengthAndFacesAlongItself) {
    // The usual four-handle approximation of a circle of radius 10 about the origin.
    const float k = 0.5522847f * 10;
    const BezierPath p({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}}, false);
    EXPECT_NEAR(p.length(), 10 * 3.14159265f / 2, 0.01f);
    const float half = p.length() / 2;
    ExpectNear(p.PointAtDistance(half), {7.071f, 0, 7.071f}, 0.01f);
    // Driving counter-clockwise seen from above: forward is (-1, 0, 1) / sqrt 2 halfway.
    const Quaternion r = p.RotationAtDistance(half);
    ExpectNear(r * Vector3::forward(), Vector3(-1, 0, 1).normalized(), 0.01f);
    ExpectNear(r * Vector3::up(), Vector3::up(), 0.01f);
}

TEST(BezierPath, PastEitherEndThePathWrapsAround) {
    const BezierPath p = Skewed();
    ExpectNear(p.PointAtDistance(12), p.PointAtDistance(2), 1e-3f);
    ExpectNear(p.PointAtDistance(-1), p.PointAtDistance(9), 1e-3f);
    ExpectNear(p.PointAtTime(1.25f), p.PointAtTime(0.25f), 1e-3f);
}

TEST(BezierPath, ASmoothClosedPathThroughAnchorsPassesThemAndReturnsToItsStart) {
    const std::vector<Vector3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const BezierPath p = BezierPath::Through(square, true);
    ASSERT_EQ(p.segmentCount(), 4);
    for (int s = 0; s < 4; ++s) ExpectNear(p.SegmentPoint(s, 0), square[static_cast<std::size_t>(s)]);
    ExpectNear(p.PointAtDistance(p.length()), square[0]);
    // Smooth at every anchor: the tangent leaving equals the tangent arriving.
    for (int s = 0; s < 4; ++s)
        ExpectNear(p.SegmentDerivative(s, 0).normalized(), p.SegmentDerivative((s + 3) % 4, 1).normalized());
    // Through the corners it bulges out: longer than the square, shorter than the circle around it.
    EXPECT_GT(p.length(), 40);
    EXPECT_LT(p.length(), 2 * 3.14159f * 7.0711f);
    const BezierPath open = BezierPath::Through(square, false);
    EXPECT_EQ(open.segmentCount(), 3);
    ExpectNear(open.PointAtDistance(open.length()), square[3]);
}
