/*
 * Loads a small scene from JSON whose components are wired to each other by object id, then
 * changes the profile or the clock and reads labels, active flags and buttons. The panels are
 * seldom told about a change directly: the balance labels follow the profile, and the two timers
 * work out the time left from dates stored in it. Timer tests therefore set a date in the past and
 * run frames before reading a label. The scene is loaded anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/AdsButton.h"
#include "game/economy/AdsMenuButtonTimer.h"
#include "game/economy/CupTimer.h"
#include "game/economy/UICoinsCupsViewPanel.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

using KalvoTest::EconomyWorld;

// One object per component, listed as children of the first; refs by id.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Panels", "components": [], "children": [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]},
  {"id": 2, "name": "Coins", "components": [{"type": "UICoinsCupsViewPanel", "fields": {
      "_coinsLabel": {"ref": 3, "component": "Text"}, "_cupsLabel": {"ref": 4, "component": "Text"},
      "_storeButton": {"ref": 5, "component": "Button"}}}]},
  {"id": 3, "name": "CoinsLabel", "components": [{"type": "Text", "fields": {}}]},
  {"id": 4, "name": "CupsLabel", "components": [{"type": "Text", "fields": {}}]},
  {"id": 5, "name": "Store", "components": [{"type": "Button", "fields": {}}]},
  {"id": 6, "name": "CupTimer", "components": [{"type": "CupTimer", "fields": {
      "_timerLabel": {"ref": 7, "component": "Text"}, "_timerView": {"ref": 8}}}]},
  {"id": 7, "name": "TimerLabel", "components": [{"type": "Text", "fields": {}}]},
  {"id": 8, "name": "TimerView", "components": []},
  {"id": 9, "name": "AdsButton", "components": [{"type": "AdsButton", "fields": {
      "_label": {"ref": 10, "component": "Text"}, "_button": {"ref": 11, "component": "Button"},
      "_text": {"ref": 12}}}]},
  {"id": 10, "name": "AdLabel", "components": [{"type": "Text", "fields": {}}]},
  {"id": 11, "name": "AdButton", "components": [{"type": "Button", "fields": {}}]},
  {"id": 12, "name": "AdText", "components": []},
  {"id": 13, "name": "AdTimer", "components": [{"type": "AdsMenuButtonTimer", "fields": {
      "_adsButton": {"ref": 9, "component": "AdsButton"}, "_textCounter": {"ref": 14, "component": "Text"},
      "_counterRoot": {"ref": 15}, "_infoRoot": {"ref": 16}, "_miniClockHandle": {"ref": 17}}}]},
  {"id": 14, "name": "Counter", "components": [{"type": "Text", "fields": {}}]},
  {"id": 15, "name": "CounterRoot", "components": []},
  {"id": 16, "name": "InfoRoot", "components": []},
  {"id": 17, "name": "Hand", "components": []}
]})";

class BalancePanelsTest : public EconomyWorld {
protected:
    // The base fixture is built first, so the user profile is there when the components come to
    // life.
    BalancePanelsTest() { Engine::Scenes().LoadFromJson("Panels", kScene); }

    template <class T>
    static T& Get(const char* name) {
        auto* go = Engine::GameObject::Find(name);
        EXPECT_TRUE(go) << name;
        return *go->GetComponent<T>();
    }
    static std::string Label(const char* name) { return Get<Engine::Text>(name).text(); }
    // False for an object that is not found as well as for one switched off. Only the object's own
    // flag counts, not its parents'.
    static bool Active(const char* name) { return Engine::GameObject::Find(name) && Engine::GameObject::Find(name)->activeSelf(); }
};

TEST_F(BalancePanelsTest, TheBalancesFollowTheProfileAndTheStoreButtonRaisesItsEvent) {
    EXPECT_EQ(Label("CoinsLabel"), "0");
    EXPECT_EQ(Label("CupsLabel"), "0");
    // No frame runs between the change and the label checks, so the panel must follow the profile
    // at once.
    User().TryAddCoinsAsync(125).Result();
    User().TryAddCupsAsync(2).Result();
    EXPECT_EQ(Label("CoinsLabel"), "125");
    EXPECT_EQ(Label("CupsLabel"), "2");
    User().TrySpendCoinsAsync(25).Result();
    EXPECT_EQ(Label("CoinsLabel"), "100");

    int clicks = 0;
    // The connection is held in a local so that it is still there when the button is pressed.
    auto c = Get<Kalvo::View::UICoinsViewPanel>("Coins").OnStoreClicked.Connect([&] { ++clicks; });
    Get<Engine::Button>("Store").Press();
    EXPECT_EQ(clicks, 1);

    // A panel made while coins are held shows them at once; a destroyed one stops following.
    Engine::Destroy(*Engine::GameObject::Find("Panels"));
    // A frame passes before the balance changes, so the old panel is gone by then.
    Engine::MainLoop().Tick();
    // 100 + 1 = 101. The coin is added while no panel exists, so the new one can only know it by
    // reading the profile when it starts.
    User().TryAddCoinsAsync(1).Result();
    Engine::Scenes().LoadFromJson("Panels", kScene);
    EXPECT_EQ(Label("CoinsLabel"), "101");
}

TEST_F(BalancePanelsTest, TheCupTimerCountsDownWhileCupsAreBelowTheCapAndTicksAtTheEnd) {
    auto& timer = Get<Kalvo::View::CupTimer>("CupTimer");
    int ticks = 0;
    auto c = timer.OnCupTimerTick.Connect([&] { ++ticks; });
    SetCups(1);
    // With a period of 20 seconds and a cup used 5 seconds ago, 15 are left. Ten more seconds
    // leave 5, and another 5.1 take the timer past its end.
    User().TimeCupUsed(DateTime::Now().AddSeconds(-5));
    timer.Setup(Kalvo::View::CupTimer::Params{2, 20, 1});
    EXPECT_TRUE(Active("TimerView"));
    Engine::MainLoop().Tick();
    EXPECT_EQ(Label("TimerLabel"), "00:00:15");
    Seconds(10);
    EXPECT_EQ(Label("TimerLabel"), "00:00:05");
    EXPECT_EQ(ticks, 0);
    Seconds(5.1);
    // Not an exact count, because no cup is added here when the time runs out and the tick may
    // come again on later frames.
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(Label("TimerLabel"), "00:00:00");

    // Full: the view hides and the timer stays quiet.
    User().TryAddCupsAsync(1).Result();
    EXPECT_FALSE(Active("TimerView"));
    // Forgets the ticks from before the cap was reached, so only those of the full state would
    // count.
    ticks = 0;
    Seconds(1);
    EXPECT_EQ(ticks, 0);
    EXPECT_THROW(timer.Setup(std::any(3)), Engine::NotImplementedError);
}

TEST_F(BalancePanelsTest, TheAdvertButtonOffersItsCoinsOnlyWhileAnAdvertIsAvailable) {
    auto& button = Get<Kalvo::View::AdsButton>("AdsButton");
    auto& pressable = Get<Engine::Button>("AdButton");
    button.Setup(false, 25);
    EXPECT_FALSE(pressable.interactable);
    EXPECT_FALSE(Active("AdText"));
    // Asking for an interactable button must not override the missing advert.
    button.SetInteractible(true);
    EXPECT_FALSE(pressable.interactable);

    button.Setup(true, 25);
    EXPECT_TRUE(pressable.interactable);
    EXPECT_TRUE(Active("AdText"));
    EXPECT_EQ(Label("AdLabel"), "+25 <sprite name=\"coin\" color=#ffffff>");
    int clicks = 0;
    auto c = button.OnClicked.Connect([&] { ++clicks; });
    pressable.Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(BalancePanelsTest, AfterARewardedAdvertTheButtonCoolsDownForThreeHoursShowingHoursAndMinutes) {
    StartAds();
    // The advert is marked available, so a button that cannot be pressed below is due to the
    // cool-down alone.
    Get<Kalvo::View::AdsButton>("AdsButton").Setup(true, 25);
    // 10800 - 90 = 10710 seconds, which is 2 hours, 58 minutes and 30 seconds. The label drops the
    // seconds and shows 02:58.
    User().TimeRewardedAdShown(DateTime::Now().AddSeconds(-90));
    Engine::MainLoop().Tick();
    EXPECT_TRUE(Active("CounterRoot"));
    EXPECT_FALSE(Active("InfoRoot"));
    EXPECT_FALSE(Get<Engine::Button>("AdButton").interactable);
    EXPECT_EQ(Label("Counter"), "<mspace=30>02:58");  // 10710 s left

    // The clock hand turns a quarter every half second.
    const auto before = Engine::GameObject::Find("Hand")->transform().localEulerAngles();
    // Just over half a second gives the hand time for a turn, yet stays well short of the four
    // that would bring it back to the same angle.
    Seconds(0.6);
    const auto after = Engine::GameObject::Find("Hand")->transform().localEulerAngles();
    EXPECT_NE(before.z, after.z);

    // Exactly three hours ago is the limit case: the cool-down has to be over at 10800 seconds,
    // not only after them.
    User().TimeRewardedAdShown(DateTime::Now().AddSeconds(-10800));
    Engine::MainLoop().Tick();
    EXPECT_FALSE(Active("CounterRoot"));
    EXPECT_TRUE(Active("InfoRoot"));
    EXPECT_TRUE(Get<Engine::Button>("AdButton").interactable);
}

}  // namespace
