#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/vehicles/ClocksController.h"
#include "game/vehicles/PathMover.h"
#include "game/vehicles/TrafficLightController.h"
#include "game/vehicles/WheelSpinner.h"
#include "game/vehicles/Wheels.h"
#include "tests/game/vehicles/StreetWorld.h"

using namespace Kalvo::Controller;
using C = TrafficLightColor;
using Engine::Vector3;

namespace {

class StreetSceneTest : public KalvoTest::StreetWorld {
protected:
    static TrafficLightController& Crossing(const char* name) {
        return *Engine::GameObject::Find(std::string("SceneEnvironmentRoot/Intersections/") + name)
                    ->GetComponent<TrafficLightController>();
    }
    Engine::Transform& Car() const { return rig->Car()->transform(); }
    static Engine::Transform* TrafficCar() {
        Engine::Transform& pool = Engine::GameObject::Find("SceneEnvironmentRoot/Traffic")->transform();
        return pool.childCount() ? pool.GetChild(0) : nullptr;
    }
    // A lamp of the signal head the northbound drivers of the first intersection stop at (unlit
    // lamps are inactive objects, which a search by name skips).
    static Engine::GameObject& Lamp(const char* color) {
        return Engine::GameObject::Find("SceneEnvironmentRoot/Intersections/Intersection_A/Signal_0")->transform().Find(color)->gameObject();
    }
};

}  // namespace

TEST_F(StreetSceneTest, TheCarRollsToTheRedLightWaitsAndDrivesOnWhenItTurnsGreen) {
    ASSERT_TRUE(rig->carSet());
    auto& mover = *rig->GetComponent<PathMover>();
    RunTo(1.0);
    // The timeline sets the clocks to a late hour.
    EXPECT_NEAR(Engine::GameObject::Find("SceneEnvironmentRoot")->GetComponent<ClocksController>()->Time(), 23 * 3600 + 47 * 60 + 10, 2);
    const float d1 = mover.Distance();
    EXPECT_NEAR(d1, 16, 0.5f);  // 16 m/s
    // The wheels roll by the distance travelled over their radius.
    Engine::Transform& rearTyre = *rig->Car()->GetComponent<Wheels>()->WheelXs().rl->GetChild(0);
    const Vector3 top = rearTyre.up();
    RunTo(1.0 + 0.1);
    const float rolled = Vector3::Angle(top, rearTyre.up());
    const float expected = (mover.Distance() - d1) / 0.31f * Engine::Mathf::Rad2Deg;
    EXPECT_NEAR(rolled, std::fmod(expected, 360.f) > 180 ? 360 - std::fmod(expected, 360.f) : std::fmod(expected, 360.f), 3);
    // Meanwhile a car from the street's pool crosses the first intersection on the cross street.
    RunTo(3.25);
    Engine::Transform& traffic = *TrafficCar();
    EXPECT_TRUE(traffic.gameObject().activeInHierarchy());
    EXPECT_NEAR(traffic.position().x, 0, 1);
    EXPECT_NEAR(traffic.position().z, 37, 0.1f);
    EXPECT_NEAR(traffic.forward().x, 1, 1e-3f);
    // Stopped at the line in front of the red light, brake lights on, waiting; the crossing car is gone.
    RunTo(6.5);
    EXPECT_FALSE(traffic.gameObject().activeSelf());
    TrafficLightController& a = Crossing("Intersection_A");
    EXPECT_EQ(a.ActiveColor(), C::Red | C::Yellow);  // set by the timeline for the car: red and yellow
    EXPECT_FALSE(a._isAutomatic);
    EXPECT_TRUE(Lamp("red").activeSelf());
    EXPECT_FALSE(Lamp("green").activeSelf());
    const Vector3 waiting = Car().position();
    EXPECT_NEAR(waiting.z, 27.7f, 0.3f);
    EXPECT_TRUE(rig->Car()->transform().Find("Body/BrakeGlow")->gameObject().activeSelf());
    RunTo(7.1);
    EXPECT_EQ(Car().position(), waiting);
    EXPECT_TRUE(Lamp("green").activeSelf());
    EXPECT_FALSE(Lamp("red").activeSelf());
    // On green it pulls away; on the hill the ground contact lifts and pitches it.
    RunTo(11.0);
    EXPECT_GT(Car().position().z, waiting.z + 20);
    EXPECT_FALSE(rig->Car()->transform().Find("Body/BrakeGlow")->gameObject().activeSelf());
    bool climbed = false, pitched = false;
    while (director->time() < 14.0) {
        Frames(1);
        climbed |= Car().position().y > 0.5f;
        pitched |= Car().forward().y > 0.05f;
    }
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(pitched);
    // Turned right at the second intersection.
    RunTo(16.5);
    EXPECT_GT(Car().forward().x, 0.95f);
    EXPECT_NEAR(Car().position().z, 127, 0.5f);
}

TEST_F(StreetSceneTest, InTheWindowTheCarMovesOnAndTheSignalChangesFromRedToGreen) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display: the OpenGL 3D view is tested under xvfb-run";
    const int w = 480, h = 300;
    auto shoot = [&](double t, const char* name, Vector3& carAt, Vector3& red, Vector3& green) {
        RunTo(t);
        const Engine::Camera& cam = *Engine::Camera::main();
        carAt = cam.WorldToScreenPoint(Car().TransformPoint({0, 0.6f, -1.0f}), w, h);
        red = cam.WorldToScreenPoint(Lamp("red").transform().TransformPoint({0, 3.62f, -0.17f}), w, h);
        green = cam.WorldToScreenPoint(Lamp("green").transform().TransformPoint({0, 2.88f, -0.17f}), w, h);
        return Shoot(name, w, h);
    };
    auto px = [&](const Engine::RgbaImage& img, Vector3 s) { return img.at(static_cast<int>(s.x), static_cast<int>(s.y)); };
    Vector3 car0, red0, green0, car1, red1, green1, crossing;
    const Engine::RgbaImage passing = shoot(3.25, "street-car-crossing-on-red", crossing, red0, green0);
    crossing = Engine::Camera::main()->WorldToScreenPoint(TrafficCar()->TransformPoint({0, 0.6f, 0}), w, h);
    ASSERT_GT(crossing.z, 0);
    ASSERT_TRUE(crossing.x >= 0 && crossing.x < w && crossing.y >= 0 && crossing.y < h) << crossing.x << "," << crossing.y;
    const Engine::RgbaImage waiting = shoot(6.6, "street-waiting-at-red", car0, red0, green0);
    const Engine::RgbaImage gone = shoot(9.5, "street-driving-on-green", car1, red1, green1);
    ASSERT_GT(car0.z, 0);
    // The red lamp burns, then the green one.
    const unsigned char* r0 = px(waiting, red0);
    const unsigned char* g0 = px(waiting, green0);
    const unsigned char* r1 = px(gone, red1);
    const unsigned char* g1 = px(gone, green1);
    EXPECT_GT(r0[0], 200) << int(r0[0]) << "," << int(r0[1]) << "," << int(r0[2]);
    EXPECT_LT(g0[1], 90);
    EXPECT_LT(r1[0], 90);
    EXPECT_GT(g1[1], 200) << int(g1[0]) << "," << int(g1[1]) << "," << int(g1[2]);
    // Where the car waited there is road now.
    auto brightness = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
    const unsigned char* before = px(waiting, car0);
    const unsigned char* after = px(gone, car0);
    EXPECT_GT(std::abs(brightness(before) - brightness(after)), 60)
        << int(before[0]) << "," << int(before[1]) << "," << int(before[2]) << " then " << int(after[0]) << ","
        << int(after[1]) << "," << int(after[2]);
    EXPECT_LT(car1.y, car0.y - 5);  // further up the street: higher on the screen
    // The crossing car stood where there is road once it has gone.
    const unsigned char* car = px(passing, crossing);
    const unsigned char* road = px(gone, crossing);
    EXPECT_GT(std::abs(brightness(car) - brightness(road)), 40)
        << int(car[0]) << "," << int(car[1]) << "," << int(car[2]) << " then " << int(road[0]) << "," << int(road[1]) << ","
        << int(road[2]);
}
