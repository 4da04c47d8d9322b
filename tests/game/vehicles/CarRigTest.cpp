/*
 * Loads test cars into a rig and checks both directions of the link: the car is placed on the rig,
 * and the rig's animated fields reach the car's parts. SetCar places the car, moves the rig's
 * anchors and tyre effects to fit it, and removes the car loaded before. After that the values
 * travel during frames, so tests set plain fields, run a frame or two and read the parts. The on
 * and off flags take effect when they change, not every frame. A separate test covers the timing
 * of a blinking lamp.
 */
#include "game/vehicles/CarDummyController.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/vehicles/DoorController.h"
#include "game/vehicles/FlamesController.h"
#include "game/vehicles/LightBlinker.h"
#include "game/vehicles/LightController.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/vehicles/TestCar.h"

using namespace Kalvo::Controller;
using Engine::Vector3;
using KalvoTest::TestCar;

namespace {

class CarRigTest : public EngineTesting::EngineTest {
protected:
    Engine::GameObject& rigObject = Engine::GameObject::Create("CarRig");
    // Members are initialised in declaration order, so rigObject must stay above this one.
    CarDummyController& rig = rigObject.AddComponent<CarDummyController>();

    // A test car with doors, two light groups and flames.
    struct FullCar : TestCar {
        Engine::GameObject* head = nullptr;
        Engine::GameObject* brake = nullptr;
        Engine::GameObject* flames = nullptr;
        Engine::Transform* door = nullptr;
        // Doors, lights, flames, body control and road contact are all switched off here, so a
        // part found enabled later was enabled by the rig or by the test itself.
        FullCar() {
            door = &Engine::GameObject::Create("door_fl", body).transform();
            auto& doors = root.AddComponent<DoorController>();
            doors._fl._door = door;
            // Closed angle first, open angle second: a door value of 0 gives 0 degrees and 1 gives
            // -70.
            doors._fl._limits = {0, -70};
            doors.SetEnabled(false);
            head = &Engine::GameObject::Create("head", body);
            brake = &Engine::GameObject::Create("brake", body);
            auto& lights = root.AddComponent<LightController>();
            lights._head._light = {head};
            lights._brakes._light = {brake};
            lights.SetEnabled(false);
            flames = &Engine::GameObject::Create("flames", body);
            flames->SetActive(false);
            root.AddComponent<FlamesController>()._flames = flames;
            root.GetComponent<FlamesController>()->SetEnabled(false);
            root.GetComponent<BodyControl>()->SetEnabled(false);
            root.GetComponent<RoadSticker>()->SetEnabled(false);
        }
    };
};

}  // namespace

TEST_F(CarRigTest, ALoadedCarSitsOnTheRigAndAnotherOrNoneReplacesIt) {
    // Away from the origin, so that a mix-up of local and world positions would show.
    rigObject.transform().SetPosition({4, 0, 2});
    auto& anchors = rigObject.AddComponent<EmptyPositions>();
    anchors.driver = &Engine::GameObject::Create("driver", &rigObject.transform()).transform();
    rig._dummyEmptyPositions = &anchors;
    rig._tireSmoke = &Engine::GameObject::Create("smoke", &rigObject.transform()).transform();
    rig._tireSmoke->SetLocalPosition({0.3f, 0.1f, 5});
    rig._tireDust = &Engine::GameObject::Create("dust", &rigObject.transform()).transform();
    // Differs from the smoke in side, height and depth, so finding both at one place later proves
    // that the dust was moved.
    rig._tireDust->SetLocalPosition({0, 0, 9});
    FullCar first;
    Engine::GameObject* loaded = nullptr;
    auto c = rig.OnCarSet.Connect([&](Engine::GameObject& car) { loaded = &car; });
    // Far from the rig, so the car can end up at the rig's position only if loading puts it there.
    first.root.transform().SetPosition({40, 5, 0});
    rig.SetCar(&first.root);
    EXPECT_EQ(loaded, &first.root);
    EXPECT_TRUE(rig.carSet());
    EXPECT_EQ(first.root.transform().parent(), &rigObject.transform());
    EXPECT_EQ(first.root.transform().position(), Vector3(4, 0, 2));
    // The seat lies at (-0.4, 0.5, -0.2) from the car, which on a rig at (4, 0, 2) makes (3.6,
    // 0.5, 1.8).
    EXPECT_EQ(anchors.driver->position(), Vector3(4 - 0.4f, 0.5f, 2 - 0.2f));  // the model's seat
    // The tyre effects move to the rear axle, both at the smoke's height and side.
    EXPECT_EQ(rig._tireSmoke->localPosition(), Vector3(0.3f, 0.1f, -TestCar::kHalfBase));
    EXPECT_EQ(rig._tireDust->localPosition(), Vector3(0.3f, 0.1f, -TestCar::kHalfBase));
    ASSERT_TRUE(rig.WheelsXs());
    EXPECT_EQ(rig.WheelsXs()->fl.get(), first.wheel[0]);
    // Follows the first car through its destruction: the handle turns false once the object is
    // gone, which is read after the next car is in and a frame has run.
    Engine::Ref<Engine::GameObject> old(&first.root);
    FullCar second;
    rig.SetCar(second.root);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(rig.Car(), &second.root);
    // Null unloads the car without a replacement, and from then on both carSet() and Car() answer
    // that there is none.
    rig.SetCar(nullptr);
    Frames(1);
    EXPECT_FALSE(rig.carSet());
    EXPECT_FALSE(rig.Car());
    // Nothing is pushed into a destroyed car.
    rig._steer = 1;
    // No check follows; the point is that a frame with a changed value and no car runs through.
    Frames(1);
}

TEST_F(CarRigTest, TheRigPushesItsAnimatedValuesIntoTheCarsParts) {
    FullCar car;
    rig.SetCar(car.root);
    // Out of range on purpose: the car's turner receives 1. The other values pass through
    // unchanged, which is why they are compared exactly.
    rig._steer = 1.7f;
    rig._driftAngle = 12;
    rig._aditionalSpin = 3;
    rig._breakFactorR = 1;
    rig._damping = 0.25f;
    rig._bodyOffsets.front = -0.05f;
    // Setting the fields does nothing by itself; the rig hands them over during a frame.
    Frames(1);
    EXPECT_EQ(car.Part<CarTurner>().Steer(), 1);  // clamped
    EXPECT_EQ(car.Part<CarTurner>().DriftAngle(), 12);
    EXPECT_EQ(car.Part<WheelDriver>().aditionalSpin, 3);
    EXPECT_EQ(car.Part<WheelDriver>().rearBrakeFactor, 1);
    EXPECT_EQ(car.Part<RoadSticker>().Damping(), 0.25f);
    EXPECT_EQ(car.Part<BodyControl>().ContrOffsets().front, -0.05f);
}

TEST_F(CarRigTest, PartsFollowTheirFlagsOnlyWhenAFlagChanges) {
    FullCar car;
    rig.SetCar(car.root);
    Frames(1);
    // Loaded with ground contact off, it stays off.
    EXPECT_FALSE(car.Part<RoadSticker>().enabled());
    EXPECT_FALSE(car.Part<DoorController>().enabled());
    // Something else enables the lights: an unchanged flag does not override it every frame.
    car.Part<LightController>().SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(car.Part<LightController>().enabled());
    // An enabled light controller does not light anything by itself, since each light group has
    // its own flag on the rig.
    EXPECT_TRUE(car.head->activeSelf() == false);  // head beams start off
    rig._light_head = true;
    rig._light_brakes = true;
    // Two frames, so that the rig can pass the flags on and the parts can act on them whichever of
    // them updates first.
    Frames(2);
    EXPECT_TRUE(car.head->activeSelf());
    EXPECT_TRUE(car.brake->activeSelf());
    rig._flamesEnabled = true;
    rig._roadStickerEnabled = true;
    rig._doorControllerEnabled = true;
    // Above the range, so it counts as 1: the door stands at -70 degrees, which the Euler angle
    // reads as 360 - 70 = 290.
    rig._door_fl = 1.5f;
    Frames(2);
    EXPECT_TRUE(car.flames->activeSelf());
    EXPECT_TRUE(car.Part<RoadSticker>().enabled());
    EXPECT_NEAR(car.door->localEulerAngles().y, 290, 1e-3f);  // fully open: -70 degrees
    rig._door_fl = -0.2f;
    Frames(1);
    // Checks the direction and not the angle, because a closed door's angle may read as just above
    // 0 or just below 360.
    EXPECT_NEAR(car.door->forward().z, 1, 1e-5f);  // closed
    // Clearing the flag has to hide the flame object too, not merely stop its controller.
    rig._flamesEnabled = false;
    Frames(1);
    EXPECT_FALSE(car.flames->activeSelf());
}

TEST_F(CarRigTest, AGroundedRigCarriesTheCarAndItsAnchorsOntoTheGround) {
    auto& ground = Engine::GameObject::Create("Ground");
    ground.SetLayer(Engine::Layers::Ground);
    ground.AddComponent<Engine::PlaneCollider>();
    ground.transform().SetPosition({0, -2, 0});
    auto& anchors = rigObject.AddComponent<EmptyPositions>();
    anchors.driver = &Engine::GameObject::Create("driver", &rigObject.transform()).transform();
    rig._dummyEmptyPositions = &anchors;
    // Set before the car is loaded. The car arrives with its road contact switched off, so it is
    // this flag that turns it on.
    rig._roadStickerEnabled = true;
    FullCar car;
    rig.SetCar(car.root);
    Frames(1);
    // The rig itself has come down, not just the car on it. The driver's seat is 0.5 above the
    // car's origin, hence -2 + 0.5 = -1.5 below.
    EXPECT_NEAR(rigObject.transform().position().y, -2, 1e-4f);
    EXPECT_NEAR(anchors.driver->position().y, -1.5f, 1e-4f);
}

TEST_F(CarRigTest, ABlinkerKeepsItsPhaseLengthsWithoutDrift) {
    auto& lamp = Engine::GameObject::Create("Indicator");
    auto& bulb = Engine::GameObject::Create("Bulb", &lamp.transform());
    auto& blinker = lamp.AddComponent<LightBlinker>();
    blinker.onTime = 0.5f;
    blinker.offTime = 0.25f;
    // The times were changed after the component was added; switching the lamp off and on starts a
    // new cycle with them.
    lamp.SetActive(false);
    lamp.SetActive(true);  // restarts on
    // At 60 frames a second: on for 30 frames, off for 15, every cycle.
    int on = 0, off = 0;
    // Eight cycles of 45 frames. A phase that ran one frame long each time would be 8 frames out
    // by the end, well past the tolerance of 2.
    for (int f = 0; f < 45 * 8; ++f) {
        Frames(1);
        (bulb.activeSelf() ? on : off)++;
    }
    EXPECT_NEAR(on, 30 * 8, 2);
    EXPECT_NEAR(off, 15 * 8, 2);
}
