#pragma once
// Expects two vectors to agree component by component within a tolerance.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace KalvoTest {

inline void ExpectNear(Engine::Vector3 got, Engine::Vector3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace KalvoTest
