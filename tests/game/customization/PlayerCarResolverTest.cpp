/*
 * Checks how the player's car is put into a story scene. The resolver looks for a car dummy under
 * the object tagged "CarsRoot", and the dummy then holds a car built from the story's owner and
 * equipped parts. Each test prepares the inventory and the rig first, awaits InitAsync and
 * inspects the dummy's car.
 */
#include "game/customization/PlayerCarResolver.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/vehicles/BodyControl.h"
#include "game/vehicles/CarDummyController.h"
#include "tests/game/customization/GarageWorld.h"

using Kalvo::Controller::CarDummyController;
using Kalvo::Model::Customization::PlayerCarResolver;

namespace {

class PlayerCarResolverTest : public KalvoTest::GarageWorld {
protected:
    // A story scene's car rig under its "CarsRoot".
    CarDummyController& Dummy() {
        auto& root = Engine::GameObject::Create("Cars");
        root.SetTag("CarsRoot");
        return Engine::GameObject::Create("Dummy", &root.transform()).AddComponent<CarDummyController>();
    }
};

}  // namespace

TEST_F(PlayerCarResolverTest, PutsTheEquippedCarOnTheScenesDummyReplacingThePreviousOne) {
    auto& dummy = Dummy();
    // Moved away from the origin so that the position check below can tell a car placed on the
    // dummy from one left at the default.
    dummy.transform().SetPosition({5, 0, 2});
    Story().Car().AddItem(SHash("wheels"), SHash("wheels_deep"));
    Story().Car().EquipItem(SHash("wheels"), SHash("wheels_deep"));
    Await(PlayerCarResolver::InitAsync());
    ASSERT_TRUE(dummy.Car());
    // The reference turns false once its object is destroyed, so the old car can still be asked
    // about after it is replaced. A frame is run before that check.
    Engine::Ref<Engine::GameObject> first(dummy.Car());
    EXPECT_EQ(first->name(), "kestrel");
    EXPECT_EQ(first->transform().parent(), &dummy.transform());
    EXPECT_EQ(first->transform().position(), Engine::Vector3(5, 0, 2));
    EXPECT_EQ(first->transform().Find("wheel_fl")->GetChild(0)->gameObject().name(), "wheels_deep");
    Await(PlayerCarResolver::InitAsync());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(dummy.Car());
}

TEST_F(PlayerCarResolverTest, ASceneWithoutACarDummyOrAPlayerWithoutACarIsLeftAlone) {
    Await(PlayerCarResolver::InitAsync());  // no "CarsRoot" at all
    auto& dummy = Dummy();
    Story().Car().SetOwner(SHash::None);
    Await(PlayerCarResolver::InitAsync());
    EXPECT_FALSE(dummy.Car());
}

TEST_F(PlayerCarResolverTest, ALoweredCarRidesLowInTheRigAndDivesLessUnderBraking) {
    auto& dummy = Dummy();
    Story().Car().AddItem(SHash("lowering"), SHash("lower_slammed"));
    Story().Car().EquipItem(SHash("lowering"), SHash("lower_slammed"));
    Await(PlayerCarResolver::InitAsync());
    ASSERT_TRUE(dummy.Car());
    dummy.BodyControlEnabled(true);
    dummy._bodyOffsets.front = -0.1f;  // the nose dips under braking
    Frames(2);
    const auto& control = *dummy.Car()->GetComponent<Kalvo::Controller::BodyControl>();
    const Engine::Transform& body = *dummy.Car()->transform().Find("Body");
    // Slammed by 0.07: the body rests that much lower, and a dip eats only the travel left (93%).
    EXPECT_NEAR(body.localPosition().y, -0.07f - 0.05f, 1e-5f);
    const auto& p = control.ContrPositions();
    // The expected nose direction runs from the rear point to the front point lowered by 0.1 *
    // 0.93 = 0.093.
    const Engine::Vector3 pitch = ((p.front + Engine::Vector3::up() * (-0.1f * 0.93f)) - p.rear).normalized();
    const Engine::Vector3 nose = body.localRotation() * Engine::Vector3::forward();
    EXPECT_NEAR(nose.y, pitch.y, 1e-5f);
    EXPECT_NEAR(nose.z, pitch.z, 1e-5f);
}
