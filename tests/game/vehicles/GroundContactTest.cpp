#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/vehicles/TestCar.h"

using namespace Kalvo::Controller;
using Engine::Vector3;
using KalvoTest::TestCar;

namespace {

class GroundContactTest : public EngineTesting::EngineTest {
protected:
    static Engine::GameObject& Slope(float degrees) {
        auto& g = Engine::GameObject::Create("Slope");
        g.SetLayer(Engine::Layers::Ground);
        g.AddComponent<Engine::PlaneCollider>();
        g.transform().SetEulerAngles({-degrees, 0, 0});  // rises towards +z
        return g;
    }
};

}  // namespace

TEST_F(GroundContactTest, ACarDroppedAboveASlopeSettlesOnItFacingItsNormal) {
    Slope(10);
    TestCar car;
    car.root.transform().SetPosition({0, 3, 5});
    Frames(2);
    const float h = 5 * std::tan(10 * Engine::Mathf::Deg2Rad);  // the slope under the car's centre
    EXPECT_NEAR(car.root.transform().position().y, h, 0.02f);
    EXPECT_NEAR(Vector3::Angle(car.root.transform().up(), Vector3::up()), 10, 0.05f);
    EXPECT_LT(car.root.transform().forward().z, 1);
    EXPECT_GT(car.root.transform().forward().y, 0);  // nose up the hill
    // Resting on the slope each tyre touches it: no tyre offset.
    for (auto* t : car.tyre) EXPECT_NEAR(t->localPosition().y, 0, 1e-3f);
}

TEST_F(GroundContactTest, DampingEasesTheCarOntoGroundThatMoved) {
    auto& ground = Slope(0);
    TestCar car;
    car.Part<RoadSticker>().Damping(0.3f);
    Frames(1);
    EXPECT_NEAR(car.root.transform().position().y, 0, 1e-4f);
    ground.transform().SetPosition({0, 1, 0});
    Frames(1);
    const float early = car.root.transform().position().y;
    EXPECT_GT(early, 0.001f);
    EXPECT_LT(early, 0.1f);
    Frames(120);
    EXPECT_NEAR(car.root.transform().position().y, 1, 0.01f);
}

TEST_F(GroundContactTest, OnThreeWheelsTheCarStaysButTheTyresFollowTheGround) {
    // A kerb under the left wheels only, and nothing under the rear right.
    auto& kerb = Engine::GameObject::Create("Kerb");
    kerb.SetLayer(Engine::Layers::Ground);
    auto& box = kerb.AddComponent<Engine::BoxCollider>();
    box.size = {1, 0.1f, 6};
    kerb.transform().SetPosition({-0.8f, -0.05f + 0.1f, 0});  // top at y = 0.1
    auto& pad = Engine::GameObject::Create("Pad");
    pad.SetLayer(Engine::Layers::Ground);
    pad.AddComponent<Engine::BoxCollider>().size = {1, 0.1f, 1};
    pad.transform().SetPosition({0.8f, -0.05f, 1.3f});  // under the front right, top at 0
    // Off the ground layer: does not count.
    auto& wall = Engine::GameObject::Create("Wall");
    wall.AddComponent<Engine::BoxCollider>().size = {1, 0.1f, 1};
    wall.transform().SetPosition({0.8f, 0.02f, -1.3f});
    TestCar car;
    Frames(1);
    EXPECT_EQ(car.root.transform().position(), Vector3::zero());
    EXPECT_EQ(car.root.transform().rotation(), Engine::Quaternion::identity());
    EXPECT_NEAR(car.tyre[0]->localPosition().y, 0.1f, 1e-4f);  // lifted onto the kerb
    EXPECT_NEAR(car.tyre[2]->localPosition().y, 0.1f, 1e-4f);
    EXPECT_NEAR(car.tyre[1]->localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(car.tyre[3]->localPosition().y, 0, 1e-4f);  // nothing hit: left as it was
    // A kerb higher than the suspension travel lifts a tyre only by the limit.
    kerb.transform().SetPosition({-0.8f, 0.3f, 0});
    Frames(1);
    EXPECT_NEAR(car.tyre[0]->localPosition().y, 0.15f, 1e-4f);
    // Switched off, the tyres drop back.
    car.Part<RoadSticker>().SetEnabled(false);
    EXPECT_NEAR(car.tyre[0]->localPosition().y, 0, 1e-6f);
}
