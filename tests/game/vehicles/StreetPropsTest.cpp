/*
 * Tests street furniture and movement along a path: traffic lights, the search for the next
 * intersection, clocks and the path mover. Intersections are built from four lamp heads, whose yaw
 * decides which of two axes they join, and a colour set on the controller drives both axes at
 * once. Timed behaviour, such as the automatic cycle and the scene clock, is checked by counting
 * frames at 60 a second. Clocks get their time either directly or from a controller on their
 * parent, which keeps its own running scene time.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/PathCreator.h"
#include "engine/ui/Text.h"
#include "game/vehicles/Clock.h"
#include "game/vehicles/ClocksController.h"
#include "game/vehicles/IntersectionsController.h"
#include "game/vehicles/PathMover.h"
#include "game/vehicles/TrafficLightController.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo::Controller;
using C = TrafficLightColor;
using Engine::Vector3;

namespace {

class StreetPropsTest : public EngineTesting::EngineTest {
protected:
    struct Head {
        TrafficLight* light;
        Engine::GameObject *red, *yellow, *green;
        // Gives the lit lamps as letters in the fixed order R, Y, G, so red with yellow is "RY"
        // and a dark head is an empty string.
        std::string Lit() const {
            return std::string(red->activeSelf() ? "R" : "") + (yellow->activeSelf() ? "Y" : "") +
                   (green->activeSelf() ? "G" : "");
        }
    };
    // The yaw is relative to the intersection and is what FindLights goes by when it sorts the
    // heads.
    static Head MakeHead(const char* name, Engine::Transform& parent, float yaw) {
        auto& o = Engine::GameObject::Create(name, &parent);
        o.transform().SetLocalEulerAngles({0, yaw, 0});
        Head h{&o.AddComponent<TrafficLight>(), &Engine::GameObject::Create("red", &o.transform()),
               &Engine::GameObject::Create("yellow", &o.transform()), &Engine::GameObject::Create("green", &o.transform())};
        h.light->_red = h.red;
        h.light->_yellow = h.yellow;
        h.light->_green = h.green;
        return h;
    }
    // An intersection with a head on each of its four corners, sorted into axes by FindLights.
    struct Crossing {
        TrafficLightController* ctrl;
        Head along[2], across[2];
    };
    static Crossing MakeCrossing(const char* name, Engine::Transform* parent, Vector3 at) {
        auto& o = Engine::GameObject::Create(name, parent);
        o.transform().SetPosition(at);
        // The controller does not exist yet, hence the null. Yaws 0 and 180 make up the first
        // axis, 90 and -90 the second.
        Crossing c{nullptr, {MakeHead("n", o.transform(), 0), MakeHead("s", o.transform(), 180)},
                   {MakeHead("e", o.transform(), 90), MakeHead("w", o.transform(), -90)}};
        c.ctrl = &o.AddComponent<TrafficLightController>();
        // Runs after the four heads exist as children, because it collects them.
        c.ctrl->FindLights();
        return c;
    }
};

}  // namespace

TEST_F(StreetPropsTest, AnIntersectionShowsTheComplementaryPhaseAcross) {
    Crossing x = MakeCrossing("X", nullptr, {});
    ASSERT_EQ(x.ctrl->_axis0Lights.size(), 2u);
    ASSERT_EQ(x.ctrl->_axis1Lights.size(), 2u);
    Frames(1);  // starts green
    // Each row holds the colour set and what the two axes show. Colours are flags that can be
    // combined: while one side has red and yellow together, the other has yellow.
    const std::pair<C, std::pair<const char*, const char*>> table[] = {
        {C::Green, {"G", "R"}}, {C::Yellow, {"Y", "RY"}}, {C::Red, {"R", "G"}}, {C::Red | C::Yellow, {"RY", "Y"}}};
    for (auto& [col, lit] : table) {
        x.ctrl->SetColor(col);
        for (auto& h : x.along) EXPECT_EQ(h.Lit(), lit.first);
        for (auto& h : x.across) EXPECT_EQ(h.Lit(), lit.second);
        // Phases with yellow last 2 seconds and the others 10, which makes 10 + 2 + 10 + 2 = 24
        // for a cycle.
        EXPECT_EQ(x.ctrl->Duration(), Has(col, C::Yellow) ? 2 : 10);
    }
    // Red to green by two writes, as a timeline clip sets them.
    x.ctrl->SetColor(C::Red);
    // The two flags are written separately, so for a moment neither is set. What counts is the
    // state after the second write, when the other axis must be red again.
    x.ctrl->Red(false);
    x.ctrl->Green(true);
    EXPECT_EQ(x.along[0].Lit(), "G");
    EXPECT_EQ(x.across[1].Lit(), "R");
    EXPECT_EQ(x.ctrl->ActiveColor(), C::Green);
}

TEST_F(StreetPropsTest, AnAutomaticIntersectionCyclesBackToGreenInTwentyFourSeconds) {
    Crossing x = MakeCrossing("X", nullptr, {});
    x.ctrl->_isAutomatic = true;
    Frames(1);
    // Green runs to second 10, yellow to 12, red to 22, and red with yellow to 24. Most samples
    // sit a second away from a change, so a frame of rounding does not matter; the last is 10
    // frames into the new green.
    const std::pair<int, C> at[] = {{9 * 60, C::Green}, {11 * 60, C::Yellow}, {13 * 60, C::Red},
                                    {23 * 60, C::Red | C::Yellow}, {24 * 60 + 10, C::Green}};
    int frame = 1;
    for (auto [f, col] : at) {
        // Runs just the difference, because f counts from the start and one frame has already
        // passed.
        Frames(f - frame);
        frame = f;
        EXPECT_EQ(x.ctrl->ActiveColor(), col) << "frame " << f;
    }
    EXPECT_EQ(x.along[0].Lit(), "G");
}

TEST_F(StreetPropsTest, TheClosestIntersectionAheadOfACar) {
    auto& street = Engine::GameObject::Create("Street");
    Crossing near = MakeCrossing("Near", &street.transform(), {0, 0, 20});
    Crossing far = MakeCrossing("Far", &street.transform(), {0, 0, 60});
    // Nearest of the three to a car at the origin, 5 away against 20, yet behind it, so choosing
    // by distance alone would fail.
    Crossing behind = MakeCrossing("Behind", &street.transform(), {0, 0, -5});
    auto& ctrl = street.AddComponent<IntersectionsController>();
    auto& car = Engine::GameObject::Create("Car");
    EXPECT_EQ(ctrl.GetClosestIntersection(car.transform()), near.ctrl);
    car.transform().SetPosition({0, 0, 30});
    // From 30 the first crossing is nearer, 10 against 30, but it has been passed.
    EXPECT_EQ(ctrl.GetClosestIntersection(car.transform()), far.ctrl);
    car.transform().SetEulerAngles({0, 180, 0});
    // Turned round, the same car has the first crossing 10 ahead and the one at -5 35 ahead.
    EXPECT_EQ(ctrl.GetClosestIntersection(car.transform()), near.ctrl);
    car.transform().SetPosition({0, 0, -10});
    // Callers have to expect null when no intersection lies ahead.
    EXPECT_EQ(ctrl.GetClosestIntersection(car.transform()), nullptr);  // facing away from all
    (void)behind;
}

TEST_F(StreetPropsTest, ClockHandsAndDigitsShowTheTime) {
    auto& face = Engine::GameObject::Create("Clock");
    auto& clock = face.AddComponent<ClockMechanical>();
    clock._hour = &Engine::GameObject::Create("h", &face.transform()).transform();
    clock._minute = &Engine::GameObject::Create("m", &face.transform()).transform();
    clock._second = &Engine::GameObject::Create("s", &face.transform()).transform();
    clock.SetTime(Kalvo::Utils::TimeData{3, 30, 20});
    // The hour hand moves on with minutes and seconds: 90 for three hours, 15 for thirty minutes
    // and about 0.17 for twenty seconds.
    EXPECT_NEAR(clock._hour->localEulerAngles().z, 3 * 30 + 15 + 20 * 0.00833f, 1e-3f);
    // Thirty minutes at 6 degrees are 180, and twenty seconds add a third of a minute, 2 degrees.
    EXPECT_NEAR(clock._minute->localEulerAngles().z, 180 + 2, 1e-3f);
    EXPECT_NEAR(clock._second->localEulerAngles().z, 120, 1e-3f);
    // The fraction is of a 24-hour day, while the dial covers twelve: 18 x 30 = 540, which is 180
    // after a full turn.
    clock.SetNormalizedTime(0.75f);  // 18:00
    EXPECT_NEAR(clock._hour->localEulerAngles().z, 180, 1e-3f);
    auto& lcd = Engine::GameObject::Create("Lcd").AddComponent<ClockLCD>();
    lcd._hour = &Engine::GameObject::Create("hh", &lcd.transform()).AddComponent<Engine::Text>();
    lcd._minute = &Engine::GameObject::Create("mm", &lcd.transform()).AddComponent<Engine::Text>();
    // 90061 is 86400 + 3661, so a day drops out and 01:01:01 remains. No text for the seconds is
    // linked here, and the display works without it.
    lcd.SetTime(90061.f);  // 25 hours wrap once
    EXPECT_EQ(lcd._hour->text(), "01");
    EXPECT_EQ(lcd._minute->text(), "01");
}

TEST_F(StreetPropsTest, SceneTimeRunsAtItsRateAndMovesTheClocksOncePerSceneSecond) {
    auto& env = Engine::GameObject::Create("Environment");
    auto& lcd = Engine::GameObject::Create("Lcd", &env.transform()).AddComponent<ClockLCD>();
    lcd._hour = &Engine::GameObject::Create("hh", &lcd.transform()).AddComponent<Engine::Text>();
    lcd._minute = &Engine::GameObject::Create("mm", &lcd.transform()).AddComponent<Engine::Text>();
    lcd._second = &Engine::GameObject::Create("ss", &lcd.transform()).AddComponent<Engine::Text>();
    auto& clocks = env.AddComponent<ClocksController>();
    // Start time and rate: at 60, one real second moves the scene by a minute, from 23:59 to
    // 00:00.
    clocks.Setup({23, 59, 0}, 60);
    Frames(60);  // one real second: one scene minute, past midnight
    EXPECT_EQ(lcd._hour->text(), "00");
    EXPECT_EQ(lcd._minute->text(), "00");
    clocks.Setup({8, 0, 0}, 1);
    Frames(1);
    EXPECT_EQ(lcd._hour->text(), "08");
    EXPECT_EQ(lcd._second->text(), "00");
    Frames(30);
    // 31 frames have passed since the setup, about 0.52 seconds.
    EXPECT_EQ(lcd._second->text(), "00");  // still the same scene second
    Frames(40);
    // Now 71 frames, about 1.18 seconds, so one second boundary has been crossed.
    EXPECT_EQ(lcd._second->text(), "01");
    // Setting the clocks leaves the scene time running where it was.
    clocks.SetNormalizedTime(0.5f);
    EXPECT_EQ(lcd._hour->text(), "12");
    // The faces say 12, yet the scene time is still 8:00 plus the 71 frames since the setup.
    EXPECT_NEAR(clocks.Time(), 8 * 3600 + 71. / 60, 1e-3);
}

TEST_F(StreetPropsTest, APathMoverStandsOnItsPathFacingAlongIt) {
    auto& road = Engine::GameObject::Create("Road");
    auto& path = road.AddComponent<Engine::PathCreator>();
    // A straight road 100 long, so distances and positions along z are the same number.
    path.anchors = {{0, 0, 0}, {0, 0, 100}};
    auto& car = Engine::GameObject::Create("Car").AddComponent<PathMover>();
    car.MoveTo01(0.5f);  // no path yet: stays
    EXPECT_EQ(car.transform().position(), Vector3::zero());
    car.Init(&path);
    car.Distance(30);
    EXPECT_NEAR(car.transform().position().z, 30, 1e-3f);
    // 1.25 wraps to 0.25, a quarter of 100.
    car.MoveTo01(1.25f);  // past the end it wraps
    EXPECT_NEAR(car.transform().position().z, 25, 1e-3f);
    auto& side = Engine::GameObject::Create("Side").AddComponent<Engine::PathCreator>();
    side.anchors = {{0, 0, 0}, {50, 0, 0}};
    // Uses the path given in the call instead of the one from Init. It runs along x, so the car
    // has to turn as well as move.
    car.MoveToDistance(10, side);
    EXPECT_NEAR(car.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(car.transform().forward().x, 1, 1e-4f);
}
