/*
 * Places cars built by TestCar, moves them or sets their controls, runs frames and measures what
 * the wheel, steering and body parts did to the transforms. Wheel roll is read back by Rolled as
 * an angle, while steering, drift and pitch are checked through direction vectors, so no test
 * depends on how a rotation is stored. Most controls act on the next frame, so a test sets a
 * value, calls Frames(1) and then measures. Expected numbers come from TestCar's radius, track and
 * wheelbase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/vehicles/TestCar.h"

using namespace Kalvo::Controller;
using Engine::Vector3;
using KalvoTest::TestCar;

namespace {

constexpr float kPi = 3.14159265f;

class WheelMotionTest : public EngineTesting::EngineTest {
protected:
    // How far a tyre has rolled forwards, in degrees, from where its top points.
    static float Rolled(const Engine::Transform& tyre, const Engine::Transform& wheel) {
        // Undoing the container's rotation leaves only the tyre's own spin, so steering or turning
        // the car doesn't count as rolling. Right-hand tyres are mirrored about the up axis, which
        // leaves their up vector alone, so both sides read with the same sign. The result wraps at
        // half a turn: a tyre rolled by 270 degrees reads -90, so the tests keep their expected
        // angles below 180.
        const Vector3 top = Engine::Quaternion::Inverse(wheel.rotation()) * tyre.up();
        return std::atan2(top.z, top.y) * Engine::Mathf::Rad2Deg;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

}  // namespace

TEST_F(WheelMotionTest, AWheelTurnsByTheDistanceItRollsOverItsRadius) {
    // Here extra is in radians, factor is the share of the turn that remains (0 locked, 1 free)
    // and rolled is in degrees. WheelDriver's rearBrakeFactor below runs the other way: 1 locks.
    struct Case {
        const char* what;
        Vector3 move;
        float extra, factor, rolled;
    };
    const float r = TestCar::kRadius;
    const Case cases[] = {
        {"a quarter turn forwards", {0, 0, r * kPi / 2}, 0, 1, 90},
        {"backwards spins backwards", {0, 0, -r * kPi / 4}, 0, 1, -45},
        {"sideways does not roll", {1, 0, 0}, 0, 1, 0},
        {"a locked wheel slides", {0, 0, 1}, 0, 0, 0},
        {"half braked, half the turn", {0, 0, r * kPi / 2}, 0, 0.5f, 45},
        {"extra spin only on a driving wheel", {0, 0, 0}, kPi / 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestCar car;
        Frames(1);  // settles every spinner's last position
        // That frame may have turned the tyres, so each starts again from its mounting pose; odd
        // indices are the right-hand side and keep their 180 degree mirroring.
        for (int i = 0; i < 4; ++i) car.tyre[i]->SetLocalRotation(i % 2 ? Engine::Quaternion::Euler(0, 180, 0) : Engine::Quaternion::identity());
        car.root.transform().SetPosition(c.move);
        // Spin is called directly, with no frame after the move, so the travel is measured once
        // and with this case's extra and factor.
        for (int i = 0; i < 4; ++i) car.wheel[i]->gameObject().GetComponent<WheelSpinner>()->Spin(c.extra, c.factor);
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(Rolled(*car.tyre[i], *car.wheel[i]), c.rolled, 0.05f) << "front " << i;
        // The rear wheels drive: they add the extra spin.
        const float rear = c.rolled + c.extra * c.factor * Engine::Mathf::Rad2Deg;
        // In the extra spin case this is 0 + pi/2 * 1 radians, or 90 degrees, while the front
        // wheels stay at 0.
        for (int i = 2; i < 4; ++i) EXPECT_NEAR(Rolled(*car.tyre[i], *car.wheel[i]), rear, 0.05f) << "rear " << i;
        // TestCar only refers to its objects and has no destructor, so without this the car would
        // live on into the next case's frames.
        Engine::DestroyImmediate(car.root);
    }
}

TEST_F(WheelMotionTest, TheDriverSpinsEveryWheelByItsTravelEachFrameWithBrakesAndWheelspin) {
    TestCar car;
    Frames(1);
    const Wheels::WheelSpinners& groups = car.Part<Wheels>().AllWheelSpinners();
    EXPECT_EQ(groups.front.size(), 2u);
    EXPECT_EQ(groups.left.size(), 2u);
    EXPECT_EQ(car.Part<Wheels>().WheelXs().fr.get(), car.wheel[1]);
    EXPECT_EQ(car.Part<Wheels>().WheelXs().rl.get(), car.wheel[2]);
    auto& driver = car.Part<WheelDriver>();
    driver.rearBrakeFactor = 1;      // handbrake: the rear wheels slide
    driver.aditionalSpin = 60;       // radians per second, only for the (braked) rear
    const float step = TestCar::kRadius * 2 * kPi / 8;  // an eighth of a turn per frame
    // Positions are absolute, so counting from 1 moves the car one step in each frame: 45 degrees
    // twice makes the 90 expected of the front wheels.
    for (int f = 1; f <= 2; ++f) {
        car.root.transform().SetPosition({0, 0, step * static_cast<float>(f)});
        Frames(1);
    }
    EXPECT_NEAR(Rolled(*car.tyre[0], *car.wheel[0]), 90, 0.05f);
    EXPECT_NEAR(Rolled(*car.tyre[1], *car.wheel[1]), 90, 0.05f);
    EXPECT_NEAR(Rolled(*car.tyre[2], *car.wheel[2]), 0, 0.05f);
    driver.rearBrakeFactor = 0;
    car.root.transform().SetPosition({0, 0, step * 2});  // standing still, the rear wheels spin up
    Frames(1);
    // At 60 radians per second, one frame of 1/60 second adds 1 radian, about 57.3 degrees. The
    // rear tyres start from 0 because the handbrake held back both the travel and the extra spin.
    EXPECT_NEAR(Rolled(*car.tyre[2], *car.wheel[2]), 60.f / 60 * Engine::Mathf::Rad2Deg, 0.05f);
    EXPECT_NEAR(Rolled(*car.tyre[0], *car.wheel[0]), 90, 0.05f);
}

// No frame runs before the car is placed, unlike in the tests above. Counted as travel, the 40
// units would be 40 / 0.31, about 129 radians of spin; the first frame has to take the position it
// finds as the starting point.
TEST_F(WheelMotionTest, ACarPlacedAfterItWokeDoesNotWhirlItsWheels) {
    TestCar car;
    car.root.transform().SetPosition({0, 0, 40});  // put at the start of its path
    Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Rolled(*car.tyre[i], *car.wheel[i]), 0, 1e-3f) << i;
    car.root.transform().SetPosition({0, 0, 40 + TestCar::kRadius * kPi / 2});
    Frames(1);
    EXPECT_NEAR(Rolled(*car.tyre[0], *car.wheel[0]), 90, 0.05f);
}

TEST_F(WheelMotionTest, SteeringTurnsTheFrontWheelsAndTheSteeringWheel) {
    TestCar car;
    auto& turner = car.Part<CarTurner>();
    turner.steeringWheel = &Engine::GameObject::Create("SteeringWheel", car.body).transform();
    turner.Steer(0.5f);
    Frames(1);
    // Full steering is 35 degrees, so 0.5 gives 17.5.
    for (int i = 0; i < 2; ++i) ExpectNear(car.wheel[i]->forward(), Engine::Quaternion::Euler(0, 17.5f, 0) * Vector3::forward());
    ExpectNear(car.wheel[2]->forward(), Vector3::forward());
    // Half a turn of the steering wheel, about its own forward axis.
    ExpectNear(turner.steeringWheel->up(), Vector3::down());
    // Steering is limited to 1, so 1.7 ends at the full 35 degrees checked below.
    turner.Steer(1.7f);
    EXPECT_EQ(turner.Steer(), 1);
    // Steering keeps a wheel's rolling: the tyre is spun, not the steered container.
    car.root.transform().SetPosition({0, 0, 0.5f});
    Frames(1);
    ExpectNear(car.wheel[0]->forward(), Engine::Quaternion::Euler(0, 35, 0) * Vector3::forward());
}

TEST_F(WheelMotionTest, DriftWheelsCounterSteerAsFarAsTheSteeringReaches) {
    struct Case {
        float steer, drift, pivotYaw, wheelYaw;
    };
    // The expected wheel yaw fits clamp(35 * steer - drift, -35, 35) - 35 * steer. With no
    // steering a drift of 50 is cut to -35; with full right steering 35 - 50 = -15 is within
    // reach, so the wheels get the whole -50.
    const Case cases[] = {{0, 20, 20, -20}, {0, 50, 50, -35}, {0, -50, -50, 35}, {1, 50, 50, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer << " drift " << c.drift);
        TestCar car;
        auto& turner = car.Part<CarTurner>();
        turner.drift = &Engine::GameObject::Create("Drift", &car.root.transform()).transform();
        turner.driftWheelL = car.wheel[2];
        turner.driftWheelR = car.wheel[3];
        turner.Steer(c.steer);
        turner.DriftAngle(c.drift);
        Frames(1);
        ExpectNear(turner.drift->forward(), Engine::Quaternion::Euler(0, c.pivotYaw, 0) * Vector3::forward());
        // The drift pivot is a sibling of the wheels in this car, so their local yaw holds the
        // counter-steer alone.
        ExpectNear(car.wheel[2]->localRotation() * Vector3::forward(), Engine::Quaternion::Euler(0, c.wheelYaw, 0) * Vector3::forward());
        Engine::DestroyImmediate(car.root);
    }
}

TEST_F(WheelMotionTest, TheTurningCentreLiesOnTheRearAxleLineAndTurnCarFollowsTheArc) {
    TestCar car;
    auto& turner = car.Part<CarTurner>();
    turner.Steer(0.5f);
    const float base = 2 * TestCar::kHalfBase;
    const Vector3 c = turner.GetSteerCenterPoint();
    // The wheelbase is 2.6, and 2.6 / tan(17.5 degrees) is about 8.25. That is measured from the
    // right rear wheel, the inner one in a right turn, so half the track is added and the centre
    // lies at x of about 9.05.
    const float expected = base / std::tan(17.5f * Engine::Mathf::Deg2Rad);
    ExpectNear(c, {TestCar::kHalfTrack + expected, TestCar::kRadius, -TestCar::kHalfBase}, 1e-3f);
    // A quarter of the circle the car's origin runs on turns it by 90 degrees to the right.
    const float radius = Vector3::Distance(car.root.transform().position(), c);
    // The angle turned is arc length over radius, so radius * pi / 2 gives a quarter turn whatever
    // the radius is.
    turner.TurnCar(car.root.transform(), radius * kPi / 2);
    ExpectNear(car.root.transform().forward(), Vector3::right(), 1e-3f);
    // By angle: steering left with the direction following the steer turns back the other way.
    turner.Steer(-0.5f);
    turner.TurnCarAng(car.root.transform(), 90, true);
    ExpectNear(car.root.transform().forward(), Vector3::forward(), 1e-3f);
    // The steering is still to the left, but without the flag a positive angle turns the car
    // right.
    turner.TurnCarAng(car.root.transform(), 90, false);
    ExpectNear(car.root.transform().forward(), Vector3::right(), 1e-3f);
}

TEST_F(WheelMotionTest, BodyOffsetsPitchAndLiftTheBodyTheLoweringSoftensOnlyThePitch) {
    TestCar car;
    auto& body = car.Part<BodyControl>();
    Frames(1);
    const float base = 2 * TestCar::kHalfBase;
    body.ContrOffsets({-0.1f, 0, 0, 0, 0});  // the nose dives
    Frames(1);
    // The first two offsets are front and rear heights: their difference over the wheelbase gives
    // the pitch, and their mean, -0.05 here, gives the lift.
    EXPECT_NEAR(car.body->forward().y, -std::sin(std::atan2(0.1f, base)), 1e-4f);
    EXPECT_NEAR(car.body->localPosition().y, -0.05f, 1e-5f);
    body.SetLowering(-0.5f);
    Frames(1);
    // A lowering of -0.5 halves the pitch, so the 0.1 dive counts as 0.05.
    EXPECT_NEAR(car.body->forward().y, -std::sin(std::atan2(0.05f, base)), 1e-4f);
    // Equal front and rear offsets cancel the pitch. The lift is the full -0.1 although the
    // lowering is still set.
    body.ContrOffsets({-0.1f, -0.1f, 0, 0, 0});
    Frames(1);
    EXPECT_NEAR(car.body->forward().y, 0, 1e-5f);
    EXPECT_NEAR(car.body->localPosition().y, -0.1f, 1e-5f);
    body.ContrOffsets({0, 0, 0.2f, 0, 0});  // the right side rises: a lean to the left
    Frames(1);
    EXPECT_NEAR(car.body->right().y, std::sin(std::atan2(0.2f, 2 * TestCar::kHalfTrack)), 1e-4f);
    // Disabling puts the body back to its rest pose at once; no frame runs before the checks.
    body.SetEnabled(false);
    EXPECT_EQ(car.body->localPosition(), Vector3::zero());
    EXPECT_EQ(car.body->localRotation(), Engine::Quaternion::identity());
}
