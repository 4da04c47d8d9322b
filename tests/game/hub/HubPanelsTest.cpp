/*
 * Exercises the hub's panels and small interface parts on ready-made hub and download scenes:
 * menu, settings, language, hints, download messages, tilt, button scaling and placement by
 * aspect. Most tests pass data to a panel's Setup or press an object by its path, run frames where
 * the change takes time, and compare texts, active flags or positions. Preferences, input, screen
 * size and environment variables are shared beyond a single panel, so tests set the values they
 * need, and some put them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ApplicationSettings.h"
#include "game/hub/HubSettingsLanguagePanel.h"
#include "game/economy/AdsButton.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/hub/HubMenuPanel.h"
#include "game/hub/UIButtonScaler.h"
#include "game/hub/HubSettingsPanel.h"
#include "game/hub/UIDownloadStatusPanel.h"
#include "game/hub/UIDownloadWarningPopup.h"
#include "game/hub/UIHintsPanel.h"
#include "game/hub/UIPositionByAspect.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/hub/HubScene.h"

using namespace Kalvo::View;
using KalvoTest::DownloadScene;
using KalvoTest::HubScene;

namespace {

const char* kRestart = "Stage/Hub/Page/Restart";
const char* kAds = "Stage/Hub/Page/Ads";

TEST_F(HubScene, TheMenuTakesTheRestartSwitchAndTheAdvertOfferAndRefusesOtherData) {
    auto& menu = Panel<HubMenuPanel>();
    // The type of the data picks the part of the menu: a bool drives the restart button, a pair of
    // bool and int the advert. Going from false to true shows that a later Setup updates the menu.
    for (bool save : {false, true}) {
        menu.Setup(save);
        EXPECT_EQ(Object(kRestart).GetComponent<Engine::Button>()->interactable, save);
        // Nothing to continue on a first start: no promise of it.
        EXPECT_EQ(Object("Stage/Hub/Page/ContinueHint").activeSelf(), save);
    }
    for (bool available : {true, false}) {
        menu.Setup(std::pair<bool, int>(available, 50));
        EXPECT_EQ(Object(kAds).GetComponent<Engine::Button>()->interactable, available);
        EXPECT_EQ(Object(std::string(kAds) + "/Tag").activeSelf(), available);
    }
    // Read after the offer was withdrawn: the tag is hidden by now but keeps the amount it was
    // given.
    EXPECT_NE(TextOf(std::string(kAds) + "/Tag/Coins").find("+50"), std::string::npos);
    try {
        menu.Setup(std::string("play"));
        ADD_FAILURE() << "a string was taken";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("unexpected data type "), std::string::npos) << e.what();
    }
    // The pair's type must match exactly. A pair of two ints is refused, although 1 would convert
    // to true.
    EXPECT_THROW(menu.Setup(std::pair<int, int>(1, 50)), Engine::ArgumentError);
    EXPECT_THROW(menu.Setup(std::any{}), Engine::ArgumentError);
}

TEST_F(HubScene, TheSettingsShowTheStoredSwitchesWithoutChangingThem) {
    // Stored before the panel is shown, so the switch must open as off. Reading it back with -1 as
    // the default tells a stored 0 from a missing key.
    Engine::Prefs::SetInt("STG_MAIN_AUDIO", 0);
    auto& settings = Panel<HubSettingsPanel>();
    settings.Show();
    EXPECT_TRUE(Object("Stage/Settings/Card/Sound/Toggle/Off").activeSelf());
    EXPECT_FALSE(Object("Stage/Settings/Card/Sound/Toggle/On").activeSelf());
    EXPECT_EQ(Engine::Prefs::GetInt("STG_MAIN_AUDIO", -1), 0);
    EXPECT_EQ(TextOf("Stage/Settings/Card/LanguageRow/Value"), "English");

    Press("Stage/Settings/Card/Sound/Toggle");
    EXPECT_EQ(Engine::Prefs::GetInt("STG_MAIN_AUDIO", -1), 1);
    EXPECT_TRUE(Object("Stage/Settings/Card/Sound/Toggle/On").activeSelf());
}

TEST_F(HubScene, TheLanguageIsOfferedOnRussianSystemsOnly) {
    const char* before = std::getenv("LANGUAGE");
    // Copied at once, because the pointer from getenv may become invalid when setenv changes the
    // variable. `before` is later used just to tell "was unset" from "was set", so an unset
    // variable is removed again and not left empty.
    const std::string saved = before ? before : "";
    for (auto [system, offered] : {std::pair{"ru_RU", true}, std::pair{"en_GB", false}}) {
        setenv("LANGUAGE", system, 1);
        // Shown anew for each system language: the row's visibility must be worked out at every
        // opening, not once.
        Panel<HubSettingsPanel>().Show();
        EXPECT_EQ(Object("Stage/Settings/Card/LanguageRow").activeSelf(), offered) << system;
    }
    if (before)
        setenv("LANGUAGE", saved.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

// The switch used to change only its own picture: the reminder stayed scheduled.
TEST_F(HubScene, TheNotificationsSwitchStoresTheSettingAndCancelsOrSchedulesTheReminder) {
    using Engine::LocalNotificationService;
    // Puts one reminder in the schedule first. Without this entry, the empty list after switching
    // off would prove nothing.
    notifications->IsEnabled(true);
    ASSERT_EQ(LocalNotificationService::Entries().size(), 1u);
    Panel<HubSettingsPanel>().Show();
    const std::string toggle = "Stage/Settings/Card/Notifications/Toggle";
    ASSERT_TRUE(Object(toggle + "/On").activeSelf());

    Press(toggle);
    EXPECT_EQ(Engine::Prefs::GetInt("STG_NOTIFICATIONS", -1), 0);
    EXPECT_FALSE(notifications->IsEnabled());
    EXPECT_TRUE(LocalNotificationService::Entries().empty()) << "switching off cancels the pending reminder";
    EXPECT_TRUE(Object(toggle + "/Off").activeSelf());

    Press(toggle);
    EXPECT_EQ(Engine::Prefs::GetInt("STG_NOTIFICATIONS", -1), 1);
    EXPECT_EQ(LocalNotificationService::Entries().size(), 1u);

    // The next opening shows what is stored, whoever changed it.
    Kalvo::Utils::ApplicationSettings::Notifications::SetEnabled(false);
    Panel<HubSettingsPanel>().Show();
    EXPECT_TRUE(Object(toggle + "/Off").activeSelf());
}

TEST_F(HubScene, ChoosingALanguageSwitchesTheScreenAtOnceAndSavesTheProfile) {
    Panel<HubSettingsPanel>().Show();
    Panel<HubSettingsLanguagePanel>().Show();
    Press("Stage/Settings/Language/Box/Ru");
    EXPECT_EQ(loc->LangID(), "ru");
    EXPECT_EQ(TextOf("Stage/Hub/Page/Play/Text"), "Играть");
    EXPECT_EQ(TextOf("Stage/Settings/Card/LanguageRow/Value"), "Русский");
    // The selection marks the current language, so the pressed button must hold it.
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), &Object("Stage/Settings/Language/Box/Ru"));
    // Profile saves are scheduled, not written at once; the flush forces the write so that the
    // file can be read on the next line.
    restore->FlushScheduledSaves();
    EXPECT_EQ(Read<Kalvo::Model::UserProfile::Snapshot>(EType::ProfileUser).lg, "ru");

    // A tap elsewhere clears the selection; the current language comes back a frame later.
    Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    Engine::MainLoop().RunFrames(1);
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), &Object("Stage/Settings/Language/Box/Ru"));
}

TEST_F(DownloadScene, HintsRunThroughAShuffledOrderBothWays) {
    auto& hints = Panel<UIHintsPanel>();
    hints.Setup(1);
    hints.Show();
    // One hint gives the order {0}, and stepping back from it wraps round to itself.
    EXPECT_EQ(hints.HintOrders(), std::vector<int>{0});
    hints.DisplayPrevHint();
    EXPECT_EQ(hints.CurrentIndex(), 0);

    hints.Setup(11);
    // The shuffle is random, so the test sorts a copy and expects 0 to 10 once each: no hint lost,
    // none repeated.
    std::vector<int> sorted = hints.HintOrders();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Setup starts again at index 0. One step back wraps to 10, the last of 11, and one step
    // forward wraps to 0.
    hints.DisplayPrevHint();
    EXPECT_EQ(hints.CurrentIndex(), 10) << "previous from the first is the last";
    hints.DisplayNextHint();
    EXPECT_EQ(hints.CurrentIndex(), 0);
    // The index goes through the shuffled order to the text key: if the order began with 7, the
    // text would be that of HINT_7.
    EXPECT_EQ(TextOf("Stage/Hints/Mask/Text"), loc->GetString("HINT_" + std::to_string(hints.HintOrders()[0])));

    hints.Setup(0);
    hints.DisplayNextHint();  // nothing to show, nothing fails
    // Two kinds of refusal: data of a wrong type is "not implemented", no data at all is an
    // argument error.
    EXPECT_THROW(hints.Setup(std::string("11")), Engine::NotImplementedError);
    EXPECT_THROW(hints.Setup(std::any{}), Engine::ArgumentError);
}

TEST_F(DownloadScene, TheProgressShowsWhatIsLeftInMegabytesAndTheWarningWholeMegabytes) {
    auto op = std::make_shared<Engine::Detail::Operation>();
    // 5242880 bytes are left, which is 5 x 1048576, so "5 MB". 3145728 of 8388608 bytes have
    // arrived, or 37.5%, shown as 37: the percentage is cut, not rounded up.
    op->download = {.totalBytes = 8 * 1048576, .downloadedBytes = 8 * 1048576 - 5242880};
    auto& status = Panel<UIDownloadStatusPanel>();
    status.Show();
    status.Setup(Engine::AsyncOperationHandle(op));
    Engine::MainLoop().RunFrames(2);
    EXPECT_EQ(TextOf("Stage/Status/Left"), "5 MB left");
    EXPECT_EQ(TextOf("Stage/Status/Percent"), "37%");
    // The test shares the operation with the handle, so changing it here is enough; the panel
    // picks it up in the next frame without a new Setup. Now 1572864 bytes are left, 1.5 MB, and
    // 81.25% shows as 81.
    op->download.downloadedBytes = 8 * 1048576 - 1572864;
    Engine::MainLoop().RunFrames(1);
    EXPECT_EQ(TextOf("Stage/Status/Left"), "1.5 MB left") << "the format is kept from the first setup";
    EXPECT_EQ(TextOf("Stage/Status/Percent"), "81%");

    auto& warning = Panel<UIDownloadWarningPopup>();
    // 5767168 / 1048576 is 5.5, and the warning drops the fraction to 5 MB.
    warning.Setup(std::int64_t{5767168});
    EXPECT_EQ(TextOf("Stage/Warning/Box/Message"), "The next episode needs a download of 5 MB. Continue?");
    EXPECT_THROW(warning.Setup(5767168), Engine::NotImplementedError) << "an int is not a byte count";
}

TEST_F(HubScene, TheCardSuitsFollowTheTiltByTheirDepthsAndASidewaysTiltIsLimited) {
    auto at = [](const char* suit) {
        return Object(std::string("Stage/Suits/") + suit).GetComponent<Engine::RectTransform>()->anchoredPosition;
    };
    // Rest positions. All later offsets are measured from these, not from the previous case.
    const auto hearts = at("Hearts"), clubs = at("Clubs");
    Engine::MainLoop().RunFrames(30);
    EXPECT_EQ(at("Hearts").x, hearts.x) << "a device held still moves nothing";
    struct Case {
        float ax, ay, tx, ty;  // the tilt, and the tilt that counts
    };
    // Offset is depth times 24 across or 18 up, times the tilt. Hearts, with depth 1.2, move 28.8
    // for a tilt of 1, and still 28.8 for 3, as sideways tilt stops at 1. Clubs, with depth 0.2,
    // move 4.8. The tilt of 2 on the other axis counts in full: 1.2 x 18 x 2 = 43.2. That last
    // case also needs x to return to rest.
    for (const Case c : {Case{1, 0, 1, 0}, Case{3, 0, 1, 0}, Case{0, 2, 0, 2}}) {
        Engine::Input::SetAcceleration({c.ax, c.ay, -1});
        Engine::MainLoop().RunFrames(40);  // halves the distance each frame: settled
        EXPECT_NEAR(at("Hearts").x - hearts.x, 1.2f * 24 * c.tx, 0.01f) << c.ax;
        EXPECT_NEAR(at("Clubs").x - clubs.x, 0.2f * 24 * c.tx, 0.01f) << c.ax;
        EXPECT_NEAR(at("Hearts").y - hearts.y, 1.2f * 18 * c.ty, 0.01f) << c.ay;
    }
    // Takes away the tilt again, as the input is global.
    Engine::Input::SetAcceleration({0, 0, -1});
}

TEST_F(HubScene, AButtonGrowsWhileHeldAndShrinksBackWhenReleased) {
    auto& scaler = *Object("Stage/Hub/Page/Play").GetComponent<UIButtonScaler>();
    auto scale = [] { return Object("Stage/Hub/Page/Play").transform().localScale().x; };
    Engine::PointerEventData press;
    // The handlers are called directly with plain event data. The scale moves over frames, so 120
    // are run before comparing: 1.06 while held, 1 after release.
    scaler.OnPointerDown(press);
    Engine::MainLoop().RunFrames(120);
    EXPECT_NEAR(scale(), 1.06f, 1e-4f);
    scaler.OnPointerUp(press);
    Engine::MainLoop().RunFrames(120);
    EXPECT_NEAR(scale(), 1.f, 1e-4f);
}

// An element placed for the screen's shape: at the 4:3 position up to 4:3, at the 16:9 one on
// 16:9, in proportion between them, and at the 21:9 one from 21:9 on.
TEST_F(HubScene, AnElementSitsWhereItsScreensAspectPutsIt) {
    struct Case {
        float width, height;
        Engine::Vector2 at;
    };
    const Engine::Vector2 min{-100, 0}, preferred{0, 50}, max{200, 100};
    // 540 x 960 is narrower than 4:3 and is held at the first position. 2000 x 1000 is 2.0, 0.4 of
    // the way from 16:9 (1.778) to 21:9 (2.333): x = 0.4 x 200 = 80, y = 50 + 0.4 x 50 = 70. 1400
    // x 900 is 1.556, halfway from 4:3 to 16:9, so (-50, 25). 3000 x 1000 is past 21:9 and is held
    // at the last.
    for (const Case& c : {Case{540, 960, min}, Case{1024, 768, min}, Case{1280, 720, preferred},
                          Case{2000, 1000, {80, 70}}, Case{1400, 900, {-50, 25}}, Case{3000, 1000, max}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Engine::Screen::Set(c.width, c.height);
        Engine::GameObject& holder = EngineTesting::MakeElement("Holder", Object("Stage"), 0, 0, 10, 10);
        // The holder is off while the element is built, so the component does not place itself
        // before its three positions are set. Switching the holder on then triggers the placement
        // under test.
        holder.SetActive(false);
        Engine::GameObject& element = EngineTesting::MakeElement("Placed", holder, 0, 0, 10, 10);
        auto& placement = element.AddComponent<Kalvo::View::UIPositionByAspect>();
        placement.posMin = min;
        placement.posPreferred = preferred;
        placement.posMax = max;
        holder.SetActive(true);  // created: placed once
        const Engine::Vector2 pos = element.GetComponent<Engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(pos.x, c.at.x, 0.01f);
        EXPECT_NEAR(pos.y, c.at.y, 0.01f);
        EXPECT_NEAR(placement.currAspect, c.width / c.height, 1e-5f);
        Engine::Destroy(holder);
    }
    // The screen size is global and would otherwise stay at the last case's 3000 x 1000.
    Engine::Screen::Set(540, 960);
}

}  // namespace
