#include "game/customization/GarageManager.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/economy/PriceProvider.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/vehicles/RoadSticker.h"
#include "tests/game/customization/GarageWorld.h"

using Kalvo::Controller::GarageManager;
using Kalvo::Model::DB::ViewFilterProvider;
using Kalvo::Utils::SHash;

namespace {

// Garage visits with no scene around the manager (no screen, no scene loader).
class GarageManagerTest : public KalvoTest::GarageWorld {
protected:
    GarageManager& Open() {
        auto& m = Engine::GameObject::Create("Garage").AddComponent<GarageManager>();
        loaded = m.OnCarLoaded.Connect([this](Engine::GameObject* car) { carLoaded = car; });
        visit = m.ExecuteAsync({});
        Engine::MainLoop().RunUntil([&] { return carLoaded || m.exited() || visit.IsCompleted(); }, 600);
        return m;
    }
    Engine::Color Paint(GarageManager& m) {
        return m.carSetup()->Car()->transform().Find("Body")->gameObject().GetComponent<Engine::MeshRenderer>()->materials[0].color;
    }

    // Whether the story's command is done once the loop has had time to resume it.
    bool VisitDone() {
        Engine::MainLoop().RunUntil([&] { return visit.IsCompleted(); }, 600);
        return visit.IsCompleted();
    }

    Engine::Task<> visit;
    Engine::Connection loaded;
    Engine::GameObject* carLoaded = nullptr;
};

}  // namespace

TEST_F(GarageManagerTest, ShowsThePlayerCarAndATappedItemAtOnceAndDoneEquipsTheSelection) {
    GarageManager& m = Open();
    ASSERT_TRUE(carLoaded);
    EXPECT_EQ(carLoaded->transform().parent(), &m.transform());
    EXPECT_EQ(m.cart()->GetSelectedOfCategory(SHash("wheels")), SHash("wheels_stock"));
    m.SomeItemSelected(SHash("colors"), SHash("paint_redline"));
    EXPECT_NEAR(Paint(m).r, 0.784f, 1e-3f);
    EXPECT_FALSE(Story().Car().HasItem(SHash("colors"), SHash("paint_redline")));  // only tried on
    EXPECT_FALSE(visit.IsCompleted());
    Await(m.PlayClicked());
    EXPECT_EQ(Story().Car().GetEquippedItem(SHash("colors")), SHash("paint_redline"));
    ASSERT_TRUE(VisitDone());
    visit.Result();
}

TEST_F(GarageManagerTest, BackLeavesTheInventoryAsItWas) {
    GarageManager& m = Open();
    m.SomeItemSelected(SHash("wheels"), SHash("wheels_star"));
    Await(m.BackClicked());
    EXPECT_EQ(Story().Car().GetEquippedItem(SHash("wheels")), SHash("wheels_stock"));
    EXPECT_FALSE(Story().Car().HasItem(SHash("wheels"), SHash("wheels_star")));
    EXPECT_TRUE(VisitDone());
}

// The story's street car (its scene hidden while the garage is open) settles on the ground again
// once the story's visit ends; a visit from the menu leaves it, and the garage's own car, alone.
TEST_F(GarageManagerTest, EndingTheStorysVisitSwitchesTheRoadCarsGroundContactOn) {
    const SHash tuneUp = ViewFilterProvider::ActiveFilter;
    ViewFilterProvider::ActiveFilter = SHash::None;  // the menu's visit: nobody waits
    auto& menu = Engine::GameObject::Create("Garage").AddComponent<GarageManager>();
    Engine::MainLoop().RunUntil([&] { return menu.carSetup() != nullptr; }, 600);
    ASSERT_TRUE(menu.carSetup());
    auto& street = Engine::Scenes().CreateScene("Street").CreateObject("RoadCar");
    auto& sticker = street.AddComponent<Kalvo::Controller::RoadSticker>();
    sticker.SetEnabled(false);
    street.SetActive(false);
    Await(menu.BackClicked());
    EXPECT_FALSE(sticker.enabled());

    ViewFilterProvider::ActiveFilter = tuneUp;
    GarageManager& m = Open();  // in the scene before the street's, with its car's ground contact off
    ASSERT_TRUE(carLoaded);
    Await(m.BackClicked());
    ASSERT_TRUE(VisitDone());
    EXPECT_TRUE(sticker.enabled());
    EXPECT_FALSE(carLoaded->GetComponent<Kalvo::Controller::RoadSticker>()->enabled());
}

TEST_F(GarageManagerTest, AVisitWithoutACarSaysSoAndLeavesTheGarage) {
    Story().Car().SetOwner(SHash::None);
    Engine::ScopedLogCapture log;
    GarageManager& m = Open();
    ASSERT_TRUE(VisitDone());
    EXPECT_FALSE(carLoaded);
    EXPECT_TRUE(m.exited());
    visit.Result();
    EXPECT_TRUE(log.Contains("no owner"));
}

TEST_F(GarageManagerTest, ASetUpFailureFailsTheStoryCommandInsteadOfLeavingItWaiting) {
    ViewFilterProvider::ActiveFilter = SHash("gf_ep3_finale");  // offers lowering: the inventory has none
    Open();
    ASSERT_TRUE(VisitDone());
    EXPECT_ANY_THROW(visit.Result());
}

TEST_F(GarageManagerTest, DoneWithAPremiumSelectionLeavesOnlyOnceItsPriceIsPaid) {
    GarageManager& m = Open();
    m.SomeItemSelected(SHash("wheels"), SHash("wheels_star"));  // 120 coins
    Await(m.PlayClicked());
    EXPECT_FALSE(m.exited());
    EXPECT_FALSE(Story().Car().HasItem(SHash("wheels"), SHash("wheels_star")));
    Await(User().TryAddCoinsAsync(150));
    Await(m.PlayClicked());
    EXPECT_EQ(Await(User().GetCoinsAsync()), 30);
    EXPECT_EQ(Story().Car().GetEquippedItem(SHash("wheels")), SHash("wheels_star"));
    EXPECT_TRUE(VisitDone());
}

// One premium part bought on its own: paid in coins and owned, but worn only once the player
// leaves with it; a performance stage works at once; without the coins nothing changes.
TEST_F(GarageManagerTest, BuyingOnePremiumPartPaysItAndOwnsItAndAPerformanceStageIsEquippedAtOnce) {
    auto& car = Story().Car();
    for (auto [cat, item] : {std::pair{"lowering", "lower_stock"}, {"performance", "perf_stock"}}) {
        car.AddItem(SHash(cat), SHash(item));
        car.EquipItem(SHash(cat), SHash(item));
    }
    ViewFilterProvider::ActiveFilter = SHash("gf_ep3_finale");
    Kalvo::Managers::AnalyticsManager analytics;
    Engine::ScopedLogCapture log;
    GarageManager& m = Open();
    ASSERT_TRUE(carLoaded);
    const SHash wheels("wheels"), star("wheels_star"), performance("performance"), stage2("perf_stage2");
    m.SomeItemSelected(wheels, star);
    Await(m.ItemBought({wheels, star}));  // 120 coins, none owned
    EXPECT_FALSE(car.HasItem(wheels, star));
    EXPECT_TRUE(LinesWith(log, "Event: CarItemPurchased").empty());

    Await(User().TryAddCoinsAsync(150));
    Await(m.ItemBought({wheels, star}));
    EXPECT_EQ(Await(User().GetCoinsAsync()), 30);
    EXPECT_TRUE(car.HasItem(wheels, star));
    EXPECT_EQ(car.GetEquippedItem(wheels), SHash("wheels_stock"));
    EXPECT_EQ(m.cart()->GetSelectedOfCategory(wheels), star);  // still tried on, now owned
    EXPECT_TRUE(m.cart()->GetSelectedPremiumItems().empty());
    EXPECT_EQ(LinesWith(log, "Event: CarItemPurchased").size(), 1u);

    const int price = m.cart()->Price().GetPrice(stage2);
    Await(User().TryAddCoinsAsync(price));
    Await(m.ItemBought({performance, stage2}));
    EXPECT_EQ(car.GetEquippedItem(performance), stage2);
    EXPECT_EQ(Await(User().GetCoinsAsync()), 30);
    EXPECT_FALSE(m.exited());
    EXPECT_FALSE(visit.IsCompleted());
}
