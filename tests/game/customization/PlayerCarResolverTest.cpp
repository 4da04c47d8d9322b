#include "game/customization/PlayerCarResolver.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/vehicles/CarDummyController.h"
#include "tests/game/customization/GarageWorld.h"

using Kalvo::Controller::CarDummyController;
using Kalvo::Model::Customization::PlayerCarResolver;

namespace {

class PlayerCarResolverTest : public KalvoTest::GarageWorld {};

}  // namespace

TEST_F(PlayerCarResolverTest, PutsTheEquippedCarOnTheScenesDummyReplacingThePreviousOne) {
    auto& root = Engine::GameObject::Create("Cars");
    root.SetTag("CarsRoot");
    auto& dummy = Engine::GameObject::Create("Dummy", &root.transform()).AddComponent<CarDummyController>();
    dummy.transform().SetPosition({5, 0, 2});
    Story().Car().AddItem(SHash("wheels"), SHash("wheels_deep"));
    Story().Car().EquipItem(SHash("wheels"), SHash("wheels_deep"));
    Await(PlayerCarResolver::InitAsync());
    ASSERT_TRUE(dummy.Car());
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
    auto& root = Engine::GameObject::Create("Cars");
    root.SetTag("CarsRoot");
    auto& dummy = Engine::GameObject::Create("Dummy", &root.transform()).AddComponent<CarDummyController>();
    Story().Car().SetOwner(SHash::None);
    Await(PlayerCarResolver::InitAsync());
    EXPECT_FALSE(dummy.Car());
}
