/*
 * Checks what a rig hangs on or takes from the car loaded into it, such as a card, nitro tanks and
 * a button arrow, and how its animated values move them. The templates are small prefab files
 * written before each test, and the controllers load them by file name from the content folder.
 * Loading a car makes the attachments at the car's anchors, and later frames carry the rig's
 * values into them. The interface steering wheel is tested by itself, without a rig.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/ButtonController.h"
#include "game/vehicles/CarDummyController.h"
#include "game/vehicles/CardAdder.h"
#include "game/vehicles/Indicator.h"
#include "game/vehicles/NitroTank.h"
#include "game/vehicles/NitroTanksController.h"
#include "game/vehicles/UIDriveWheelRotator.h"
#include "game/vehicles/VehicleTypes.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/vehicles/TestCar.h"

using namespace Kalvo::Controller;
using Engine::Vector3;
using KalvoTest::TestCar;

namespace {

// Attachments on a rig, with their templates written to a content folder of the test's own.
class AttachmentsTest : public EngineTesting::EngineTest {
protected:
    Engine::GameObject& rigObject = Engine::GameObject::Create("CarRig");
    // Stays null until a test adds the component. Member initialisers run before SetUp, so by then
    // the types are registered and the templates are on disk.
    CarDummyController* rig = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterVehicleTypes();
        Engine::Resources::SetContentDir(dir().string());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(dir() / "card.prefab") << R"({"objects": [{"id": 1, "name": "Card"}]})";
        // The valve is a child object that the component refers to by id, and the limits give it a
        // range of 0 to 90 degrees.
        std::ofstream(dir() / "tank.prefab") << R"({"objects": [
            {"id": 1, "name": "Tank", "children": [2],
             "components": [{"type": "NitroTank", "fields": {"_valve": {"ref": 2}, "_limits": {"x": 0, "y": 90}}}]},
            {"id": 2, "name": "Valve"}]})";
    }
    void TearDown() override {
        // The content folder is a static setting that outlives the fixture, so it is reset before
        // the base class tears down.
        Engine::Resources::SetContentDir({});
        EngineTest::TearDown();
    }
    // A car with card and tank anchors.
    static TestCar& WithAnchors(TestCar& car) {
        // The anchors are children of the car's body, so whatever is attached to them goes when
        // the car is destroyed.
        auto& a = car.Part<EmptyPositions>();
        a.card = &Engine::GameObject::Create("card", car.body).transform();
        a.nitro_tank_a = &Engine::GameObject::Create("tank_a", car.body).transform();
        a.nitro_tank_b = &Engine::GameObject::Create("tank_b", car.body).transform();
        return car;
    }
};

}  // namespace

TEST_F(AttachmentsTest, ACardFollowsTheLoadedCarAndShowsWhileTheAdderIsEnabled) {
    rig = &rigObject.AddComponent<CarDummyController>();
    auto& adder = rigObject.AddComponent<CardAdder>();
    adder._cardTemplate = "card.prefab";
    TestCar first("First");
    WithAnchors(first);
    // The card is made inside this call: the next line finds it without a frame in between. The
    // template therefore has to be set first.
    rig->SetCar(first.root);
    ASSERT_EQ(first.Part<EmptyPositions>().card->childCount(), 1u);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The
    // frame run after the swap leaves room for the removal to take effect.
    Engine::Ref<Engine::GameObject> oldCard(adder.Card());
    TestCar second("Second");
    WithAnchors(second);
    rig->SetCar(second.root);
    Frames(1);
    EXPECT_FALSE(oldCard);  // went with the old car
    ASSERT_EQ(second.Part<EmptyPositions>().card->childCount(), 1u);
    EXPECT_EQ(&second.Part<EmptyPositions>().card->GetChild(0)->gameObject(), adder.Card());
    // Disabling hides the card and does not destroy it, so Card() can still be followed and
    // enabling shows the same object.
    adder.SetEnabled(false);
    EXPECT_FALSE(adder.Card()->activeSelf());
    adder.SetEnabled(true);
    EXPECT_TRUE(adder.Card()->activeSelf());
}

TEST_F(AttachmentsTest, TanksAndTheNitroButtonTakeTheRigsAnimatedValues) {
    rig = &rigObject.AddComponent<CarDummyController>();
    auto& tanks = rigObject.AddComponent<NitroTanksController>();
    tanks._tankTemplate = "tank.prefab";
    // The rig's own button starts without an arrow; loading the car hands it the arrow of the
    // car's button.
    auto& button = rigObject.AddComponent<ButtonController>();
    TestCar car;
    WithAnchors(car);
    // The car's own button with its arrow.
    auto& arrow = Engine::GameObject::Create("arrow", car.body).AddComponent<IndicatorMovingArrow>();
    arrow._maxPos = {0.1f, 0, 0};
    car.root.AddComponent<ButtonController>().a = &arrow;
    rig->SetCar(car.root);
    ASSERT_TRUE(tanks.TankA());
    ASSERT_TRUE(tanks.TankB());
    EXPECT_EQ(button.a.get(), &arrow);
    tanks._tankA_rot = 0.5f;
    tanks._tankB_rot = 1;
    rig->_nitro_button_press = 0.5f;
    Frames(2);
    // Tank values are fractions of the valve's limits: 0.5 x 90 = 45 and 1 x 90 = 90 degrees. The
    // arrow below works alike, 0.5 x 0.1 = 0.05.
    EXPECT_NEAR(tanks.TankA()->_valve->localEulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(tanks.TankB()->_valve->localEulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(arrow.transform().localPosition().x, 0.05f, 1e-5f);
}

TEST_F(AttachmentsTest, TheInterfaceSteeringWheelWobblesWithinTwiceItsAngle) {
    auto& wheel = Engine::GameObject::Create("Wheel").AddComponent<UIDriveWheelRotator>();
    wheel._maxAng = 10;
    float lo = 0, hi = 0;
    // Samples times from 0 to 29.95 in steps of 0.05. Both extremes start at 0, so the checks
    // below pass only if the wheel swings to both sides.
    for (int i = 0; i < 600; ++i) {
        const float a = wheel.Angle(static_cast<float>(i) * 0.05f);
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    EXPECT_LT(lo, -2);
    EXPECT_GT(hi, 2);
    EXPECT_GE(lo, -20);
    EXPECT_LE(hi, 20);
    Frames(30);
    // Called by hand so that the rotation belongs to the very time the next line asks for.
    // DeltaAngle is needed because Euler angles may read 350 where Angle gives -10.
    wheel.Update();
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, wheel.transform().eulerAngles().z), wheel.Angle(Engine::Time::time()), 0.01f);
    // Rules out a pass in which both sides are simply 0.
    EXPECT_NE(wheel.Angle(Engine::Time::time()), 0);
}
