// The in-game menu and the on-screen skip button on the content pack's game screen: the hold
// that skips, the customization entries, the slide that closes itself, and the screenshot share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/async/CancellationToken.h"
#include "engine/input/InputEvent.h"
#include "engine/services/ShareService.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/dialog/GameOnScreenPanel.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "engine/input/Keys.h"
#include "engine/ui/Text.h"
#include "game/flow/ObjectLocator.h"
#include "game/ui/UITwiner.h"
#include "tests/game/dialog/DialogScreen.h"

namespace {

using Kalvo::View::DialogSystem::GameMenuPanel;
using Kalvo::View::DialogSystem::GameOnScreenPanel;

// Sets up the menu and the skip button of the loaded scene and feeds them raw input events. Two
// clocks matter: RunSeconds counts game time, RunRealSeconds real time, and they part as soon as
// the time scale is not 1.
class GameMenuTest : public KalvoTest::DialogScreen {
protected:
    GameMenuTest() {
        // Showing the menu starts the wait after which its open button returns, so tests that tap
        // it first run 2.5 seconds.
        Object("Stage/GameMenu").SetActive(true);
        menu = Object("Stage/GameMenu").GetComponent<GameMenuPanel>();
        menu->Hide();
        screen = Object("Stage/OnScreen").GetComponent<GameOnScreenPanel>();
        // Taps aim at the last drawn rectangle, so a frame has to be drawn before the first one.
        Run(1);
    }
    // The time scale is global. Restoring it here works even when a failed ASSERT leaves a test
    // early; otherwise later tests would run ten times too fast.
    ~GameMenuTest() override { Engine::Time::SetTimeScale(1); }

    // Sends only one half of a tap, at the object's centre, so that a test can hold the button
    // down for as long as it likes between the two.
    void Pointer(Engine::InputEvent::Kind kind, const std::string& path) {
        const auto& r = RectOf(path);
        Engine::InputEvent e;
        e.kind = kind;
        e.x = r.x + r.w / 2;
        e.y = r.y + r.h / 2;
        frontEnd->Inject(e);
        Run(1);
    }
    // At a time scale of 10, RunSeconds(1.1f) would be over after 0.11 real seconds, too short to
    // test a hold measured in real time.
    void RunRealSeconds(double s) {
        const double end = Engine::Time::realtimeAsDouble() + s;
        while (Engine::Time::realtimeAsDouble() < end) frontEnd->RunFrame();
    }
    void Key(int key) {
        Engine::InputEvent e;
        e.kind = Engine::InputEvent::Kind::Key;
        e.key = key;
        frontEnd->Inject(e);
        Run(1);
    }
    // How far the entries have slid in: 0 is fully out, 1 fully in.
    float EntriesShown() { return Object("Stage/GameMenu/Entries").GetComponent<Kalvo::View::UITwiner>()->Progress(); }

    GameMenuPanel* menu = nullptr;
    GameOnScreenPanel* screen = nullptr;
};

// The hold counts real time, whatever the game's time scale; an early release empties the fill.
TEST_F(GameMenuTest, HoldingTheSkipButtonForOneSecondOfRealTimeSkipsOnceAndAnEarlyReleaseResetsIt) {
    struct Case {
        float timeScale;
        double holdSeconds;
        int skips;
    };
    screen->Show();
    screen->ShowSkipButton(true);
    Run(1);
    int skips = 0;
    auto connection = screen->OnSkip.Connect([&] { ++skips; });
    auto* fill = Object("Stage/OnScreen/Skip/Fill").GetComponent<Engine::Image>();
    // A hold of 0.6 s stays under the one-second limit and 1.1 s passes it. At a scale of 10 the
    // short hold lasts 6 game seconds and still must not skip, and the long one lasts 11 and must
    // skip just once.
    for (const Case c : {Case{1, 0.6, 0}, Case{1, 1.1, 1}, Case{10, 0.6, 0}, Case{10, 1.1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " x, " << c.holdSeconds << " s");
        skips = 0;
        Engine::Time::SetTimeScale(c.timeScale);
        Pointer(Engine::InputEvent::Kind::PointerDown, "Stage/OnScreen/Skip");
        RunRealSeconds(c.holdSeconds);
        // Only an unfinished hold has a known partial fill, about 0.6 here.
        if (c.skips == 0) {
            EXPECT_GT(fill->fillAmount, 0.4f);
        }
        Pointer(Engine::InputEvent::Kind::PointerUp, "Stage/OnScreen/Skip");
        // Gives the fill time to empty, and a skip that came late or twice time to show in the
        // count.
        RunRealSeconds(0.5);
        EXPECT_EQ(skips, c.skips);
        EXPECT_EQ(fill->fillAmount, 0.f);
    }
}

TEST_F(GameMenuTest, TheGarageEntryIsPressableOnlyOnceACarIsChosen) {
    auto* wardrobe = Object("Stage/GameMenu/Entries/Wardrobe").GetComponent<Engine::Button>();
    auto* garage = Object("Stage/GameMenu/Entries/Garage").GetComponent<Engine::Button>();
    auto& unavailable = Object("Stage/GameMenu/Entries/CustUnavailable");
    menu->ShowGarageWardrobeButtons(true);
    EXPECT_TRUE(wardrobe->gameObject().activeSelf() && wardrobe->interactable);
    EXPECT_TRUE(garage->gameObject().activeSelf());
    EXPECT_FALSE(garage->interactable);
    EXPECT_FALSE(unavailable.activeSelf());
    // With an owner set the car counts as chosen; the menu is then called again, as that call
    // decides whether the entry can be pressed.
    Story().Car().SetOwner(SHash("kestrel"));
    menu->ShowGarageWardrobeButtons(true);
    EXPECT_TRUE(garage->interactable);
    // Both entries give way to the single one that says customization is unavailable.
    menu->ShowGarageWardrobeButtons(false);
    EXPECT_FALSE(wardrobe->gameObject().activeSelf());
    EXPECT_FALSE(garage->gameObject().activeSelf());
    EXPECT_TRUE(unavailable.activeSelf());
}

// The open button returns 2 s of game time after the menu shows; the opened menu closes itself
// after 5 s of game time unless the flow has been cancelled meanwhile.
TEST_F(GameMenuTest, TheMenuOpensOnItsButtonAndClosesItselfUnlessTheFlowWasCancelled) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Engine::CancellationTokenSource flow;
        // Each pass has its own source, so the cancelled token of one cannot affect another.
        menu->SetCancellationToken(flow.Token());
        // Switching the object off and on restarts the wait for the open button, so both passes
        // are timed from here.
        Object("Stage/GameMenu").SetActive(false);
        Object("Stage/GameMenu").SetActive(true);
        menu->Hide();
        RunSeconds(1.5f);
        EXPECT_FALSE(Object("Stage/GameMenu/Open").activeSelf());
        // 1.5 s was short of the 2 s wait; 2.5 s in all is past it.
        RunSeconds(1);
        ASSERT_TRUE(Object("Stage/GameMenu/Open").activeSelf());
        Tap("Stage/GameMenu/Open");
        RunSeconds(1);
        EXPECT_FLOAT_EQ(EntriesShown(), 1);
        if (cancel) flow.Cancel();
        // Six seconds after the tap in all, beyond the 5 s after which the menu closes itself.
        // With the flow cancelled the entries must still be fully in.
        RunSeconds(5);
        EXPECT_FLOAT_EQ(EntriesShown(), cancel ? 1.f : 0.f);
    }
}

TEST_F(GameMenuTest, TheHistoryEntryOpensTheBackLogInPlaceOfTheMenu) {
    Kalvo::Managers::ObjectLocator locator;
    ASSERT_TRUE(panels->History());
    RunSeconds(2.5f);
    Tap("Stage/GameMenu/Open");
    RunSeconds(1);
    if (std::getenv("KALVO_KEEP_SCREENSHOTS")) Shoot("menu");
    Tap("Stage/GameMenu/Entries/History");
    RunSeconds(1);
    EXPECT_TRUE(panels->History()->IsOpen());
    // Opening the history has to slide the entries out as well, not just cover them.
    EXPECT_LT(EntriesShown(), 0.01f);
}

// Escape goes back one step: the top-most open panel closes, and only with none open does the
// menu open or close; one press never does both, whichever was opened first.
TEST_F(GameMenuTest, EscapeClosesTheTopPanelOrElseOpensAndClosesTheMenu) {
    Kalvo::Managers::ObjectLocator locator;
    auto& history = *panels->History();
    RunSeconds(2.5f);
    Key(Engine::Keys::Escape);
    RunSeconds(1);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FLOAT_EQ(EntriesShown(), 1);
    Key(Engine::Keys::Escape);
    RunSeconds(1);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_LT(EntriesShown(), 0.01f);

    // With the menu first, Escape closes the history and leaves the menu, and the next Escape
    // closes the menu. With the history first, Escape closes it without opening the menu, and only
    // the next one opens it.
    for (const bool menuFirst : {true, false}) {
        SCOPED_TRACE(menuFirst);
        if (menuFirst) {
            Key(Engine::Keys::Escape);
            RunSeconds(1);
        }
        Key('h');
        // Checked after the single frame that Key runs: the history counts as open at once.
        ASSERT_TRUE(history.IsOpen());
        if (!menuFirst) {
            Tap("Stage/GameMenu/Open");  // under the history's sheet: it takes the tap
            RunSeconds(1);
            EXPECT_FALSE(menu->IsShown());
        }
        Key(Engine::Keys::Escape);
        RunSeconds(1);
        EXPECT_FALSE(history.IsOpen());
        EXPECT_EQ(menu->IsShown(), menuFirst);
        Key(Engine::Keys::Escape);
        RunSeconds(1);
        EXPECT_EQ(menu->IsShown(), !menuFirst);
        // The history-first order ends with the menu open; closing it returns the loop to its
        // starting state.
        if (menu->IsShown()) {
            Key(Engine::Keys::Escape);
            RunSeconds(1);
        }
        EXPECT_FALSE(menu->IsShown());
    }
}

// With reduced motion the menu's entries are in or out the frame after the press, not sliding.
TEST_F(GameMenuTest, WithReducedMotionTheMenuCutsInAndOut) {
    using namespace Kalvo::View::DialogSystem;
    RunSeconds(2.5f);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        ReadingSettings s;
        s.reducedMotion = reduced;
        Reading::Now().Apply(s);
        Key(Engine::Keys::Escape);
        Run(1);
        // One frame into a slide the progress lies between 0 and 1, so exactly 1 is reached only
        // when the motion is cut.
        EXPECT_EQ(EntriesShown() == 1, reduced) << EntriesShown();
        RunSeconds(1);
        Key(Engine::Keys::Escape);
        Run(1);
        EXPECT_EQ(EntriesShown() == 0, reduced) << EntriesShown();
        RunSeconds(1);
    }
    // Reading::Now() is shared state, so the defaults are put back for the tests that follow.
    Reading::Now().Apply({});
}

// The menu's settings entry opens the reading settings: a press on a row steps its value, which
// the dialog screen follows and the next start finds; Escape closes the sheet, not the menu.
TEST_F(GameMenuTest, TheReadingSettingsStepEachValueKeepItAndCloseOnEscape) {
    using namespace Kalvo::View::DialogSystem;
    Kalvo::Managers::ObjectLocator locator;
    ReadingSettingsPanel& sheet = *panels->ReadingSettingsSheet();
    RunSeconds(2.5f);
    Tap("Stage/GameMenu/Open");
    RunSeconds(1);
    Tap("Stage/GameMenu/Entries/Settings");
    RunSeconds(0.5f);
    ASSERT_TRUE(sheet.IsOpen());
    // The reading is held for as long as the sheet is open, and released once it closes.
    EXPECT_TRUE(Reading::Now().held);
    constexpr int kTextSize = 5;
    EXPECT_EQ(sheet.RowText(kTextSize), "Text size: Normal");
    // Three presses go through the sizes and back round to Normal; the fourth shows that stepping
    // goes on after the wrap.
    for (const auto& [size, words] : {std::pair{TextSize::Large, "Large"}, std::pair{TextSize::Largest, "Largest"},
                                     std::pair{TextSize::Normal, "Normal"}, std::pair{TextSize::Large, "Large"}}) {
        KalvoTest::InjectTap(*frontEnd, sheet.RowButton(kTextSize)->gameObject().GetComponent<Engine::RectTransform>()->screenRect());
        Run(2);
        EXPECT_EQ(Reading::Now().settings.textSize, size);
        // Load reads the stored settings, so a step has to be saved at once, not when the sheet
        // closes.
        EXPECT_EQ(ReadingSettings::Load().textSize, size);
        EXPECT_FLOAT_EQ(Engine::Text::SizeScale(), TextSizeScale(size));
        EXPECT_EQ(sheet.RowText(kTextSize), std::string("Text size: ") + words);
    }
    // Every row steps its own setting and no other.
    for (int row = 0; row < ReadingSettingsPanel::kRows; ++row) {
        const ReadingSettings before = Reading::Now().settings;
        sheet.Step(row);
        // Compares the settings as a whole: a step must change something, and the saved copy must
        // match the live one.
        EXPECT_NE(Reading::Now().settings, before) << row;
        EXPECT_EQ(ReadingSettings::Load(), Reading::Now().settings) << row;
    }
    Key(Engine::Keys::Escape);
    RunSeconds(0.5f);
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_FALSE(Reading::Now().held);
    // The press was spent on the sheet and must not open the menu too.
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(GameMenuTest, ShareWritesTheScreenAsAPictureAtTwiceItsSize) {
    // The pictures folder is pointed into the test's own directory, so the shared file lands
    // there.
    const auto pictures = dir() / "pictures";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    int scale = 0;
    // Stands in for the real capture: it notes the scale asked for and paints the screen at its
    // normal size, so only the request for twice the size is checked, not the file's dimensions.
    Engine::ShareService::SetScreenCapture([&](const std::filesystem::path& png, int s) {
        scale = s;
        return frontEnd->Screenshot(png.string());
    });
    RunSeconds(2.5f);
    Tap("Stage/GameMenu/Open");
    RunSeconds(1);
    Tap("Stage/GameMenu/Entries/Share");
    // The capture refers to locals of this test and must be removed before they go. The tap ran
    // one frame, so the share has to take its picture within that frame.
    Engine::ShareService::SetScreenCapture(nullptr);
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_TRUE(std::filesystem::exists(pictures / "Image.png"));
    EXPECT_EQ(scale, 2);
}

}  // namespace
