/*
 * Choosing a category makes the controller derive a target pose from a pair of framed points and
 * start a flight. The interpolator carries the camera there on an arc round the vertical axis, and
 * after landing the free orbit takes over from the pose reached. The orbit is frozen during a
 * flight, so the two do not fight over the camera. The fixture wires one rig to a car with three
 * point pairs, and tests advance it by frames or by explicit steps.
 */
#include "game/customization/GarageCameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/customization/CameraRotation.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/support/ExpectNear.h"

using namespace Kalvo::Controller;
using Engine::GameObject;
using Engine::Vector3;
using Kalvo::Utils::SHash;

using KalvoTest::ExpectNear;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Engine::Transform& Pose(const char* name, Vector3 position, Vector3 lookAt) {
    auto& t = GameObject::Create(name).transform();
    // The position is set first because LookAt derives the rotation from where the object stands.
    t.SetPosition(position);
    t.LookAt(lookAt);
    return t;
}

// A car with two framed views and an interior, a camera rig with the fly-over and free orbit.
class GarageCameraTest : public EngineTesting::EngineTest {
protected:
    GameObject& car = GameObject::Create("Car");
    GameObject& cam = GameObject::Create("Camera");
    GameObject& rig = GameObject::Create("Rig");
    GarageCameraController* controller = nullptr;
    CameraRotation* orbit = nullptr;

    GarageCameraTest() {
        Engine::Screen::Set(800, 600);  // 4:3
        auto& points = car.AddComponent<CameraPointsGarage>();
        auto add = [&](const char* id, Engine::Transform& a, Engine::Transform& b) {
            points._points.push_back({SHash(id), {&a, &b}});
        };
        add("wheels", Pose("wa", {-4, 1, 2}, {0, 0.5f, 0}), Pose("wb", {-3, 1, 1.5f}, {0, 0.4f, 0.5f}));
        add("colors", Pose("ca", {3, 2, 3}, {0, 0.5f, 0}), Pose("cb", {2, 1.5f, 2}, {0, 0.5f, 0}));
        add("interior", Pose("ia", {-0.3f, 1, -0.2f}, {-0.3f, 0.9f, 2}), Pose("ib", {-0.3f, 1, -0.1f}, {-0.3f, 0.9f, 2}));
        cam.transform().SetPosition({4, 1, 0});
        cam.transform().LookAt({0, 0.5f, 0});
        // The rig stays inactive while its components are added and wired, so that they wake with
        // the camera, target and car already set.
        rig.SetActive(false);
        controller = &rig.AddComponent<GarageCameraController>();
        controller->_camera = &cam.transform();
        controller->_tmp = &GameObject::Create("Target").transform();
        controller->_car = &car;
        orbit = &rig.AddComponent<CameraRotation>();
        orbit->_camera = &cam.transform();
        rig.SetActive(true);
    }
    // The screen size is static, so the fixture's 800 by 600 is replaced here and not left to
    // later tests.
    ~GarageCameraTest() override { Engine::Screen::Set(540, 960); }

    const TransformPair& Point(const char* id) { return car.GetComponent<CameraPointsGarage>()->GetPoint(SHash(id)); }
    // Runs frames until the flight lands (or a generous bound).
    void Land() {
        for (int i = 0; i < 600 && !controller->interpolator()->stopped(); ++i) Frames(1);
    }
    // Queues a single event. The tests run a frame after it so that the orbit gets to see it.
    static void Pointer(Engine::InputEvent::Kind kind, float x, float y) {
        Engine::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Engine::Input::Feed({e});
    }
};

}  // namespace

TEST_F(GarageCameraTest, AFlightLandsOnTheFramedViewFittedToTheScreensAspect) {
    // The expected k is the aspect ratio minus 4/3: 800/600 gives 0, 1400/600 gives 1 and 2000/600
    // gives 2.
    struct Case {
        float width;
        float k;  // how far from a towards b the target lies
    } cases[] = {{800, 0}, {800 + 600, 1}, {800 + 1200, 2}};
    for (const Case& c : cases) {
        Engine::Screen::Set(c.width, 600);
        // Choosing the category already framed is ignored, so without this reset the second and
        // third cases would start no flight.
        controller->lastCategory = SHash::None;
        controller->CategorySelected(SHash("colors"));
        const TransformPair& p = Point("colors");
        const Engine::Transform& target = *controller->_tmp;
        // For k = 2 the points (3, 2, 3) and (2, 1.5, 2) give (1, 1, 1), as far beyond b as b is
        // from a.
        ExpectNear(target.position(), p.a->position() + (p.b->position() - p.a->position()) * c.k);
        // Past b the position extrapolates but the rotation stays b's.
        const Engine::Transform& facing = c.k >= 1 ? *p.b : *p.a;
        EXPECT_GT(std::abs(Engine::Quaternion::Dot(target.rotation(), facing.rotation())), 0.9999f) << c.width;
        Land();
        ExpectNear(controller->interpolator()->current().GetPos(), target.position());
    }
}

TEST_F(GarageCameraTest, FramingTheSameCategoryAgainDoesNothingAndZoomReturnsToIt) {
    controller->CategorySelected(SHash("wheels"));
    Land();
    const Vector3 framed = cam.transform().position();
    controller->CategorySelected(SHash("wheels"));
    // Still stopped right after the call, so no new flight was started.
    EXPECT_TRUE(controller->interpolator()->stopped());
    controller->ZoomClicked(true);
    Land();
    // One more frame gives the orbit its chance to take over, which it must decline here.
    Frames(1);
    // Inside the car the pose has no orbit elevation: the free orbit stays off and the camera put.
    EXPECT_FALSE(orbit->_active);
    ExpectNear(cam.transform().position(), Point("interior").a->position());
    controller->ZoomClicked(false);
    Land();
    // The zoom into the interior must not overwrite the remembered category, or zooming out would
    // have nowhere to return to.
    EXPECT_EQ(controller->lastCategory, SHash("wheels"));
    ExpectNear(cam.transform().position(), framed);
}

TEST_F(GarageCameraTest, TheFlightTurnsTheShortWayAndPassesTheOrbitRadiusAtMidFlight) {
    // Linear curves make progress equal to elapsed time, so 1 second of the 2-second flight is
    // exactly half way.
    InterpolatorOrbit io(&cam.transform(), 4.3f, Engine::AnimationCurve::Linear(0, 0, 1, 1),
                         Engine::AnimationCurve::Linear(0, 0, 1, 1), Engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto at = [](float deg, float dist) {
        const float r = deg * kPi / 180;
        return Pose("p", {std::cos(r) * dist, 1, std::sin(r) * dist}, {0, 0.5f, 0}).position();
    };
    Engine::Transform& from = GameObject::Create("from").transform();
    Engine::Transform& to = GameObject::Create("to").transform();
    // From 170 to -170 degrees is 20 degrees through 180 but 340 through 0, so half way must be
    // 180. The distances 2 and 7 average 4.5; reading 4.3 instead shows that the path is drawn to
    // the orbit radius.
    from.SetPosition(at(170, 2));
    to.SetPosition(at(-170, 7));
    bool started = false, finished = false;
    auto c = io.OnStateChanged.Connect([&](bool done, PosData) { (done ? finished : started) = true; });
    io.Interpolate(from, to, 2);
    EXPECT_TRUE(started);
    io.Step(1);  // half way
    // Adding two full turns before fmod keeps the value positive, so an angle of pi and one of -pi
    // both reduce to pi.
    EXPECT_NEAR(std::fmod(io.current().angle + 4 * kPi, 2 * kPi), kPi, 1e-3f);  // through 180, not through 0
    EXPECT_NEAR(io.current().distance, 4.3f, 1e-4f);
    const Vector3 p = cam.transform().position();
    // Distance from the vertical axis is measured on the camera itself, to show that the step
    // moved it and not just the stored pose.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 4.3f, 1e-3f);
    EXPECT_FALSE(finished);
    io.Step(1);
    EXPECT_TRUE(finished);
    ExpectNear(cam.transform().position(), to.position());
}

TEST_F(GarageCameraTest, AFlightFreezesTheOrbitAndItsEndHandsOverThePoseReached) {
    controller->CategorySelected(SHash("colors"));
    Frames(1);
    EXPECT_FALSE(orbit->_active);
    Land();
    // The hand-over is checked one frame after the flight has stopped.
    Frames(1);
    EXPECT_TRUE(orbit->_active);
    const Vector3 landed = Point("colors").a->position();
    // Sin(elevation) x distance is the pose's height: resuming does not jump.
    ExpectNear(cam.transform().position(), landed, 2e-2f);
    // Landing alone starts no drift; that takes a drag.
    EXPECT_FALSE(orbit->_startedInterpTarget);
}

TEST_F(GarageCameraTest, DraggingOrbitsAndOnlyADragOfThreePixelsStartsTheDrift) {
    // Hands over a finished pose directly, without a flight: true marks the end of the movement,
    // and 5 becomes the orbit's distance.
    orbit->PosChanged(true, PosData{1, 5, 0, {0, 1, 0}});
    Pointer(Engine::InputEvent::Kind::PointerDown, 300, 300);
    Frames(1);
    const float azimuth = orbit->_angle.x;
    Pointer(Engine::InputEvent::Kind::PointerMove, 298, 300);  // 2 px
    Frames(1);
    EXPECT_NE(orbit->_angle.x, azimuth);
    EXPECT_FALSE(orbit->_startedInterpTarget);
    EXPECT_FLOAT_EQ(orbit->_distance, 5);
    // The move counts from the last position, 298, and not from the press at 300: 298 - 295 = 3
    // pixels, just enough.
    Pointer(Engine::InputEvent::Kind::PointerMove, 295, 300);  // 3 px
    Frames(1);
    EXPECT_TRUE(orbit->_startedInterpTarget);
    EXPECT_LT(orbit->_distance, 5);  // drifting towards the target distance 4
    // A long vertical drag never takes the elevation out of its limits.
    for (int i = 0; i < 60; ++i) {
        // The pointer climbs 20 pixels a frame, from 300 to -880, well past the screen's edge. The
        // limits are checked on each frame because an overshoot corrected later would still be
        // visible.
        Pointer(Engine::InputEvent::Kind::PointerMove, 295, 300 - 20.f * static_cast<float>(i));
        Frames(1);
        EXPECT_GE(orbit->_angle.y, 0.1f);
        EXPECT_LE(orbit->_angle.y, 0.5f);
    }
    Pointer(Engine::InputEvent::Kind::PointerUp, 295, 0);
    Frames(1);
    EXPECT_FALSE(orbit->isDragging);
}
