/*
 * Sets single Euler angles of an object through properties looked up by name, the way an animation
 * curve addresses them, and reads them back. The pitch and yaw checks are interleaved, because
 * writing one angle must not disturb the others.
 */
#include "engine/anim/AnimatedProperty.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

class AnimatedPropertyTest : public EngineTesting::EngineTest {};

// Angles read back in 0..360: -32 is 328.
float Turn(float degrees) { return std::fmod(degrees + 720.f, 360.f); }

TEST_F(AnimatedPropertyTest, EachEulerAngleIsSetAloneAndReadBack) {
    auto& car = GameObject::Create("Car");
    car.transform().SetLocalEulerAngles({10, 0, 5});
    const AnimatedProperty* yaw = AnimatedProperties::Find("Transform.localEulerAngles.y");
    const AnimatedProperty* pitch = AnimatedProperties::Find("Transform.localEulerAngles.x");
    ASSERT_NE(yaw, nullptr);
    ASSERT_NE(pitch, nullptr);
    yaw->set(car, -32);
    EXPECT_NEAR(Turn(yaw->get(car)), Turn(-32), 1e-3);
    EXPECT_NEAR(Turn(pitch->get(car)), 10, 1e-3);
    EXPECT_NEAR(Turn(AnimatedProperties::Find("Transform.localEulerAngles.z")->get(car)), 5, 1e-3);
    pitch->set(car, -14);
    EXPECT_NEAR(Turn(pitch->get(car)), Turn(-14), 1e-3);
    EXPECT_NEAR(Turn(yaw->get(car)), Turn(-32), 1e-3);
    // Turning about y moves the car's forward in the ground plane only while it is level.
    pitch->set(car, 0);
    AnimatedProperties::Find("Transform.localEulerAngles.z")->set(car, 0);
    const Vector3 f = car.transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4);
    // A forward vector turned by yaw a is (sin a, 0, cos a), so atan2(x, z) gives the yaw back:
    // for -32 degrees x is about -0.53 and z about 0.85. With pitch or roll left in, the angle
    // would not be this direct a check of the sign and axis.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180 / 3.14159265f, -32, 1e-2);
}

}  // namespace
