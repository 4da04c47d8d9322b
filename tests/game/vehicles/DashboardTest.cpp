/*
 * Checks how dashboard indicators turn a reading into text, an angle, a scale, a position or a
 * material value. One test goes through the whole chain, in which the dashboard holds its data and
 * passes it to the connected indicators during a frame. The others call SetValue or Format
 * directly and need no frame, because the result is there at once. What happens outside the range
 * differs between indicators: some clamp, while the moving arrow carries on past its end.
 */
#include "game/vehicles/Dashboard.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo::Controller;

namespace {

class DashboardTest : public EngineTesting::EngineTest {
protected:
    Engine::GameObject& panel = Engine::GameObject::Create("Dashboard");

    // Makes the text an object of its own under the panel; the test then links it to the indicator
    // that writes to it.
    Engine::Text& Label(const char* name) {
        return Engine::GameObject::Create(name, &panel.transform()).AddComponent<Engine::Text>();
    }
    template <class T>
    T& Indicator(const char* name) {
        return Engine::GameObject::Create(name, &panel.transform()).AddComponent<T>();
    }
};

}  // namespace

TEST_F(DashboardTest, AFreshDashboardShowsItsStartingReadings) {
    auto& dash = panel.AddComponent<Dashboard>();
    auto& odo = Indicator<IndicatorOdometer>("Odometer");
    odo._odometer = &Label("OdometerText");
    auto& gear = Indicator<IndicatorChar>("Gear");
    gear._gearLabel = &Label("GearText");
    auto& fuel = Indicator<IndicatorFillScale>("Fuel");
    // The dashboard reaches an indicator through these links, so they are set before the first
    // frame.
    dash._odometer._indicator = &odo;
    dash._gear._indicator = &gear;
    dash._fuel._indicator = &fuel;
    Frames(1);
    // The reading is rounded and padded to seven digits; cutting off the fraction would show
    // 0034521.
    EXPECT_EQ(odo._odometer->text(), "0034522");  // 0.0034522 x 9999999 = 34521.996
    EXPECT_EQ(gear._gearLabel->text(), "D");
    EXPECT_FLOAT_EQ(fuel.transform().localScale().x, 0.8f);
    Dashboard::DashboardData d;
    d.distance = 1;
    d.gear = 0;
    // Above full on purpose: the bar's scale must stop at 1. The new data shows up after the next
    // frame.
    d.fuel = 1.4f;
    dash.SetData(d);
    Frames(1);
    EXPECT_EQ(odo._odometer->text(), "9999999");
    EXPECT_EQ(gear._gearLabel->text(), "R");
    EXPECT_FLOAT_EQ(fuel.transform().localScale().x, 1);
}

TEST_F(DashboardTest, EachIndicatorMapsItsReading) {
    auto& gear = Indicator<IndicatorChar>("Gear");
    gear._gearLabel = &Label("GearText");
    // Zero and below show R, as the test above and -0.3 here prove. 0.2 shows P, and 0.45 upwards
    // shows D. Naming the type of the first pair is enough for the whole list.
    for (auto [v, shown] : {std::pair{0.45f, "D"}, {1.f, "D"}, {-0.3f, "R"}, {0.2f, "P"}}) {
        gear.SetValue(v);
        EXPECT_EQ(gear._gearLabel->text(), shown) << v;
    }
    auto& speed = Indicator<IndicatorSpeedArrow>("Speed");
    speed._limits = {120, -120};
    // The points fit a straight scale that ends at 250: 125 is halfway from 120 to -120, so 0. 300
    // stops at -120, which reads as 240.
    for (auto [v, angle] : {std::pair{125.f, 0.f}, {300.f, 240.f}, {0.f, 120.f}}) {
        speed.SetValue(v);
        EXPECT_NEAR(speed.transform().localEulerAngles().z, angle, 1e-3f) << v;
    }
    auto& number = Indicator<IndicatorSpeedNumber>("SpeedNumber");
    number._label = &Label("SpeedText");
    // Two digits at most: 98.7 is cut to 98 and not rounded, 180 stops at 99 and a negative speed
    // shows 0.
    for (auto [v, shown] : {std::pair{50.f, "50"}, {98.7f, "98"}, {99.f, "99"}, {180.f, "99"}, {-4.f, "0"}}) {
        number.SetValue(v);
        EXPECT_EQ(number._label->text(), shown) << v;
    }
    // Gauges drawn by their material: the level goes to its "_Progress" number.
    auto& water = Engine::GameObject::Create("Water", &panel.transform());
    // The gauge writes to the renderer's first material, so that slot has to exist before a value
    // is set.
    water.AddComponent<Engine::MeshRenderer>().materials.resize(1);
    auto& fill = water.AddComponent<IndicatorFill>();
    auto& tacho = Engine::GameObject::Create("SpeedBar", &panel.transform());
    tacho.AddComponent<Engine::MeshRenderer>().materials.resize(1);
    auto& speedFill = tacho.AddComponent<IndicatorSpeedFill>();
    const auto progress = [](Engine::GameObject& o) {
        return o.GetComponent<Engine::MeshRenderer>()->materials[0].GetFloat("_Progress");
    };
    for (auto [v, level] : {std::pair{0.3f, 0.3f}, {1.7f, 1.f}, {-0.2f, 0.f}}) {
        fill.SetValue(v);
        EXPECT_FLOAT_EQ(progress(water), level) << v;
    }
    // Takes a speed and not a fraction, unlike the gauge above: 125 fills half of the bar and 300
    // stops at full.
    for (auto [v, level] : {std::pair{125.f, 0.5f}, {300.f, 1.f}, {0.f, 0.f}}) {
        speedFill.SetValue(v);
        EXPECT_FLOAT_EQ(progress(tacho), level) << v;
    }
    auto& percent = Indicator<IndicatorNumber>("Battery");
    percent._label = &Label("BatteryText");
    percent.SetValue(0.5f);
    EXPECT_EQ(percent._label->text(), "49");  // floor(0.5 x 99)
    auto& arrow = Indicator<IndicatorMovingArrow>("Nitro");
    arrow._minPos = {0, 0, 0};
    arrow._maxPos = {2, 0, 0};
    arrow.SetValue(1.5f);  // not clamped
    // 1.5 times the way from 0 to 2 is 3, so the arrow leaves its range.
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().x, 3);
    auto& sw = Indicator<IndicatorSwitch>("Mode");
    std::vector<Engine::GameObject*> modes;
    for (const char* n : {"eco", "normal", "sport"}) modes.push_back(&Engine::GameObject::Create(n, &sw.transform()));
    sw._positions = {modes[0], modes[1], modes[2]};
    // 0.7 lies in the last third of the range, so the third of three positions is shown and the
    // other two are hidden.
    sw.SetValue(0.7f);
    EXPECT_FALSE(modes[0]->activeSelf());
    EXPECT_FALSE(modes[1]->activeSelf());
    EXPECT_TRUE(modes[2]->activeSelf());
}

// Twelve hours are 43200 seconds, so 0.5 is 21600 seconds or six o'clock. The third case adds half
// a second so that rounding in the division cannot pull the cut-off seconds down to 2.
TEST_F(DashboardTest, TheClockShowsAFractionOfTwelveHours) {
    EXPECT_EQ(IndicatorClockText::Format(0.5f), "06:00:00");
    EXPECT_EQ(IndicatorClockText::Format(0), "00:00:00");
    // 1 h 2 min 3 s
    EXPECT_EQ(IndicatorClockText::Format((3600.f + 120 + 3.5f) / 43200), "01:02:03");
    auto& hands = Indicator<IndicatorClockArrows>("Clock");
    hands._hours = &Engine::GameObject::Create("h", &hands.transform()).transform();
    hands._minutes = &Engine::GameObject::Create("m", &hands.transform()).transform();
    // An offset added to both hands. At 0.5 the hour hand stands at 180 + 10 = 190 and the minute
    // hand, after whole turns, at 10.
    hands._zero = 10;
    hands.SetValue(0.5f);
    EXPECT_NEAR(hands._hours->localEulerAngles().z, 190, 1e-3f);
    EXPECT_NEAR(hands._minutes->localEulerAngles().z, 10, 1e-3f);  // six full turns
    hands.SetValue(0.5f + 1.f / 48);                              // a quarter hour later
    // 1/48 of twelve hours is 15 minutes, a quarter turn: 10 + 90 = 100.
    EXPECT_NEAR(hands._minutes->localEulerAngles().z, 100, 1e-2f);
}
