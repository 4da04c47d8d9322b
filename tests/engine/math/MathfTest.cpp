/*
 * Pins down the scalar helpers of Mathf with fixed inputs and expected results. The SmoothDamp
 * cases run as small simulations: position and velocity are carried from call to call, as a frame
 * loop would do. The noise case walks a long diagonal of sample points and checks range,
 * continuity and spread rather than exact values. The remaining cases are plain value checks, each
 * test standing alone with no shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using namespace Engine;

TEST(Mathf, ApproximatelyUsesTheRelativeAndTheTinyAbsoluteTolerance) {
    // The tolerance has to grow with the values: a gap of 0.0005 passes at 1000, while 0.000002
    // already fails at 1.
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {1.f, 1.f, true},
        {1.f, 1.f + 5e-7f, true},
        {1.f, 1.f + 2e-6f, false},
        {1000.f, 1000.0005f, true},
        {0.f, 0.f, true},
        {0.f, 1e-30f, false},  // near zero only 8 x the smallest float counts as equal
        {0.f, std::numeric_limits<float>::denorm_min() * 4, true},
        {-1.f, 1.f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, SmoothDampIsCriticallyDampedAndNeverOvershoots) {
    float x = 0, velocity = 0;
    float previous = 0;
    for (int i = 0; i < 120; ++i) {
        // SmoothDamp takes velocity by reference and updates it, so the same variable must go into
        // each step. 120 steps of 1/60 s make 2 s, eight times the smoothing time of 0.25 s.
        x = Mathf::SmoothDamp(x, 1.f, velocity, 0.25f, 1.f / 60);
        EXPECT_LE(x, 1.f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 1.f, 1e-3f);
    // After about the smoothing time it is most of the way there.
    float y = 0, vy = 0;
    // 15 steps of 1/60 s are 0.25 s, exactly one smoothing time.
    for (int i = 0; i < 15; ++i) y = Mathf::SmoothDamp(y, 1.f, vy, 0.25f, 1.f / 60);
    EXPECT_GT(y, 0.4f);
    EXPECT_LT(y, 0.9f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndIgnoresZeroDelta) {
    float v = 0;
    // With six arguments the maximum speed comes before the time step: 10 units per second for 0.1
    // s allows a move of 1 unit at most.
    const float x = Mathf::SmoothDamp(0.f, 100.f, v, 0.1f, 10.f, 0.1f);
    EXPECT_LE(x, 1.0f + 1e-4f);
    float v2 = 3;
    // With five arguments the last one is the time step. A step of zero must leave both the
    // position and the stored velocity as they were.
    EXPECT_EQ(Mathf::SmoothDamp(5.f, 10.f, v2, 0.3f, 0.f), 5.f);
    EXPECT_EQ(v2, 3.f);
}

TEST(Mathf, PerlinNoiseIsSmoothInZeroToOneAndHalfOnWholeCoordinates) {
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
    // The bounds start at the wrong ends so that the first sample replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // y begins at -20, so negative coordinates are covered too.
        const float x = i * 0.137f, y = i * 0.071f - 20;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.f);
        ASSERT_LE(n, 1.f);
        EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 15), Mathf::PerlinNoise(1.3f, 15));
}

TEST(Mathf, WrappingHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 5), 2.5f);
    // Negative input wraps upwards: -1 becomes 4, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 5), 4);
    // 7 runs up to 5 and then 2 back down, which gives 3.
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 5), 3);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 5), 3);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // 540 is one full turn plus 180, and an exact half turn comes out positive.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}
