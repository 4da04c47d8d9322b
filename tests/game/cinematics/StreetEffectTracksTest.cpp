#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/PathCreator.h"
#include "engine/ui/Text.h"
#include "game/cinematics/ClockTrackAsset.h"
#include "game/cinematics/PathTrackAsset.h"
#include "game/cinematics/TrafficLightsTrackAsset.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "game/vehicles/Clock.h"
#include "game/vehicles/ClocksController.h"
#include "game/vehicles/IntersectionsController.h"
#include "game/vehicles/PathMover.h"
#include "game/vehicles/TrafficLightController.h"
#include "tests/game/cinematics/EffectTrackFixture.h"

using namespace Kalvo;
using namespace Kalvo::Playables;
using C = Controller::TrafficLightColor;
using Engine::Vector3;

namespace {

// A street environment: intersections at z = -20 (behind the car), 40 and 130, a clock, a pool of
// traffic cars; the car under the timeline's player at the origin facing +z.
class StreetEffectTracksTest : public CinematicsTesting::EffectTrackTest {
protected:
    void SetUp() override {
        EffectTrackTest::SetUp();
        Engine::RegisterEngineComponents();  // what the car template is made of
        Engine::GameObject& env = Engine::GameObject::Create("Env");
        env.SetTag(Const::Tags::SceneEnvironmentRoot);
        for (float z : {-20.f, 40.f, 130.f}) {
            auto& x = Engine::GameObject::Create("X" + std::to_string(int(z)), &env.transform());
            x.transform().SetPosition({0, 0, z});
            crossings.push_back(&x.AddComponent<Controller::TrafficLightController>());
        }
        env.AddComponent<Controller::IntersectionsController>();
        lcd = &Engine::GameObject::Create("Lcd", &env.transform()).AddComponent<Controller::ClockLCD>();
        lcd->_hour = &Engine::GameObject::Create("hh", &lcd->transform()).AddComponent<Engine::Text>();
        lcd->_minute = &Engine::GameObject::Create("mm", &lcd->transform()).AddComponent<Engine::Text>();
        clocks = &env.AddComponent<Controller::ClocksController>();
        Engine::GameObject& traffic = Engine::GameObject::Create("Traffic", &env.transform());
        traffic.SetTag(PathTrackAsset::PoolTag);
        pool = &traffic.AddComponent<Engine::ObjectPool>();
        car = &Engine::GameObject::Create("Car", &player->transform());
        Frames(1);  // the intersections start on green
    }
    Managers::ObjectLocator locator;
    std::vector<Controller::TrafficLightController*> crossings;
    Controller::ClockLCD* lcd = nullptr;
    Controller::ClocksController* clocks = nullptr;
    Engine::ObjectPool* pool = nullptr;
    Engine::GameObject* car = nullptr;
};

TrafficLightsClipAsset& Lamps(TrafficLightsClipAsset& clip, bool red, bool yellow, bool green) {
    clip._red = red;
    clip._yellow = yellow;
    clip._green = green;
    return clip;
}

}  // namespace

TEST_F(StreetEffectTracksTest, ATrafficLightClipSetsTheIntersectionAheadOnItsFirstFrameAndAgainWhenReEntered) {
    auto& track = Track(TrafficLightsTrackAsset::TypeName, "Car");
    Lamps(AddClip<TrafficLightsClipAsset>(track, 1, 1), true, false, false);
    Lamps(AddClip<TrafficLightsClipAsset>(track, 3, 1), true, true, false);
    At(0.5);
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Green);
    At(1.5);
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Red);
    EXPECT_EQ(crossings[0]->ActiveColor(), C::Green);  // behind the car
    EXPECT_EQ(crossings[2]->ActiveColor(), C::Green);  // further ahead
    // Once per activation: a change made meanwhile stands until the clip is entered again.
    crossings[1]->SetColor(C::Green);
    At(1.7);
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Green);
    At(2.5);  // not undone after the clip
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Green);
    At(1.2);  // a loop jumping back
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Red);
    // The car past the first intersection addresses the next one.
    car->transform().SetPosition({0, 0, 60});
    At(3.5);
    EXPECT_EQ(crossings[2]->ActiveColor(), C::Red | C::Yellow);
    EXPECT_EQ(crossings[1]->ActiveColor(), C::Red);
}

TEST_F(StreetEffectTracksTest, ACarFacingAwayFromEveryIntersectionSetsNoneAndSaysSo) {
    car->transform().SetPosition({0, 0, 200});
    auto& track = Track(TrafficLightsTrackAsset::TypeName, "Car");
    Lamps(AddClip<TrafficLightsClipAsset>(track, 0, 1), true, false, false);
    std::vector<std::string> errors;
    const Engine::Log::Sink old = Engine::Log::CurrentSink();
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view text, const Engine::GameObject*) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    At(0.2);
    At(0.4);  // done for this activation: said once
    Engine::Log::SetSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[TrafficLights] no matched intersection found"), std::string::npos) << errors[0];
    for (auto* x : crossings) EXPECT_EQ(x->ActiveColor(), C::Green);
}

TEST_F(StreetEffectTracksTest, AClockClipSetsTheSceneTimeAndRateOncePerActivation) {
    auto& track = Track(ClockTrackAsset::TypeName);
    auto& clip = AddClip<ClockClipAsset>(track, 1, 2);
    clip._time = {21, 45, 30};
    clip._coef = 60;
    AddClip<ClockClipAsset>(track, 4, 1)._time = {6, 0, 0};  // at the real rate by default
    At(1.5);
    EXPECT_DOUBLE_EQ(clocks->Time(), 21 * 3600 + 45 * 60 + 30);
    EXPECT_FLOAT_EQ(clocks->Coef(), 60);
    Frames(1);  // the clocks follow at the next whole scene second
    EXPECT_EQ(lcd->_hour->text(), "21");
    EXPECT_EQ(lcd->_minute->text(), "45");
    clocks->Setup({1, 0, 0}, 1);
    At(2.5);  // the same activation: left alone
    EXPECT_NEAR(clocks->Time(), 3600, 1);
    At(4.5);
    EXPECT_NEAR(clocks->Time(), 6 * 3600, 1e-6);
    EXPECT_FLOAT_EQ(clocks->Coef(), 1);
    At(6);  // not undone after the clip
    EXPECT_NEAR(clocks->Time(), 6 * 3600, 1e-6);
    At(1.2);
    EXPECT_DOUBLE_EQ(clocks->Time(), 21 * 3600 + 45 * 60 + 30);
}

TEST_F(StreetEffectTracksTest, APathClipDrivesAPooledCarAlongItsPathAndReturnsItToThePool) {
    constexpr const char* kCar = "Assets/Prefabs/Effects/exhaust_flame.prefab";
    auto& route = Engine::GameObject::Create("Route", &player->transform()).AddComponent<Engine::PathCreator>();
    route.anchors = {{0, 0, 0}, {0, 0, 100}};
    auto& cross = Engine::GameObject::Create("Cross", &player->transform()).AddComponent<Engine::PathCreator>();
    cross.anchors = {{-50, 0, 40}, {50, 0, 40}};
    auto& track = Track(PathTrackAsset::TypeName);
    auto& first = AddClip<PathClipAsset>(track, 2, 4);
    first.carTemplate = kCar;
    first.pathReference = "Route";
    auto& second = AddClip<PathClipAsset>(track, 8, 2);
    second.carTemplate = kCar;
    second.pathReference = "Cross";
    auto& lost = AddClip<PathClipAsset>(track, 12, 1);  // its path is missing: no car
    lost.carTemplate = kCar;
    lost.pathReference = "NoSuchPath";
    At(1);
    EXPECT_EQ(pool->transform().childCount(), 0u);
    At(4);  // half way through the clip: the middle of the path
    ASSERT_EQ(pool->transform().childCount(), 1u);
    Engine::GameObject& driven = pool->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(driven.activeSelf());
    EXPECT_NEAR((driven.transform().position() - Vector3{0, 0, 50}).magnitude(), 0, 1e-3);
    EXPECT_NEAR(driven.transform().forward().z, 1, 1e-4);
    At(5.5);
    EXPECT_NEAR(driven.transform().position().z, 87.5f, 1e-2);
    At(7);
    EXPECT_FALSE(driven.activeSelf());
    EXPECT_EQ(pool->Available(kCar), 1u);
    // The next clip reuses the pooled car on its own path.
    At(8.5);
    EXPECT_EQ(pool->transform().childCount(), 1u);
    EXPECT_TRUE(driven.activeSelf());
    EXPECT_NEAR((driven.transform().position() - Vector3{-25, 0, 40}).magnitude(), 0, 1e-3);
    EXPECT_NEAR(driven.transform().forward().x, 1, 1e-4);
    At(12.5);
    EXPECT_FALSE(driven.activeSelf());
    EXPECT_EQ(pool->transform().childCount(), 1u);
    // Stopping the timeline in the middle of a clip puts its car back too.
    At(3);
    EXPECT_TRUE(driven.activeSelf());
    player->Stop();
    EXPECT_FALSE(driven.activeSelf());
    EXPECT_EQ(pool->Available(kCar), 1u);
}
