/*
 * Checks the rotation conventions that the rest of the engine can build on: axis order, turning
 * sense, and conversion to and from Euler angles. Most checks rotate a known vector and compare
 * where it lands. The round trips compare rotations and not angle triples, because several triples
 * can describe the same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/support/ExpectNear.h"

using namespace Engine;

using KalvoTest::ExpectNear;


TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-4f);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), 1e-4f);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), 1e-4f);
    // In a product the rightmost factor acts on the vector first, so this reads z by 10, then x by
    // 20, then y by 30, matching Euler(20, 30, 10).
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                                Quaternion::AngleAxis(10, Vector3::forward());
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
}

TEST(Quaternion, EulerAnglesComeBackInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {-10, 200, 5}, {80, 45, 300}, {0, 0, 0}, {0, 270, 0}, {350, 10, 180}};
    // An input of -10 cannot come back as it went in, since each component has to lie from 0 up to
    // but not including 360. Only the turn itself must survive.
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.f);
            EXPECT_LT(c, 360.f);
        }
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Quaternion, EulerAnglesSurviveLookingStraightUpOrDown) {
    // At 90 degrees of pitch, yaw and roll turn about the same line, so the split between them is
    // arbitrary and only the combined rotation can be compared.
    for (float x : {90.f, -90.f}) {
        const Quaternion q = Quaternion::Euler(x, 40, 0);
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q) << x;
    }
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Opposite directions have a zero cross product and so give no turning axis, which makes right
    // to -right the special case. The inputs need not have unit length.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3(1, 1, 0)}, {Vector3::right(), -Vector3::right()},
        {Vector3::forward(), Vector3::forward()}, {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)}};
    for (auto [from, to] : cases) ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized(), 1e-4f);
}

TEST(Quaternion, LookRotationPointsForwardWithUpKeptUp) {
    const Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1), Vector3::up());
    ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized(), 1e-4f);
    // Up stays exactly up only because the chosen direction is horizontal.
    ExpectNear(q * Vector3::up(), Vector3::up(), 1e-4f);
    // A zero vector has no direction, and the result is then the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, SlerpGoesHalfWayAndInverseUndoes) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.f, 1e-3f);
    // The fraction is clamped to 1, so 2 ends at b and does not turn on to 180 degrees.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.f) == b);
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-4f);
}
