/*
 * Checks popups that hand their answer back through a task, and the helpers that block input
 * around them. The plain popups come from a JSON scene whose component type is filled in per test;
 * GetResultAsync shows the popup, a simulated tap on a button picks the answer, and the task
 * completes after a short delay with the popup hidden. Animated popups are built by hand and
 * answered from code through ClosePopup. The remaining tests cover the canvas group lock, the
 * global input lock and an element that stays invisible for its first frame. Tasks progress only
 * while the test advances time.
 */
#include "game/ui/PopupPanel.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/CanvasGroupLock.h"
#include "game/ui/PopupAdWatched.h"
#include "game/ui/PopupEndEpisode.h"
#include "game/ui/PopupGenericError.h"
#include "game/ui/UIDelayElementVisible.h"
#include "game/ui/UILock.h"
#include "game/ui/UIPopupPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace Kalvo::View;
using namespace KalvoTest;
using EngineTesting::MakeElement;
using EngineTesting::MakeImage;
using EngineTesting::ScreenY;
using EngineTesting::Tap;

namespace {

// A popup scene built from data, as the game's scenes hold them: a label and three buttons.
constexpr const char* kPopupScene = R"({ "objects": [
  { "id": 1, "name": "UI", "components": [ { "type": "RectTransform", "fields": {
      "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0] } }, { "type": "Canvas" } ], "children": [2, 9] },
  { "id": 2, "name": "Popup", "active": false, "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0] } },
      { "type": "%TYPE%", "fields": { "_btLeft": {"ref": 3, "component": "Button"},
        "_btRight": {"ref": 4, "component": "Button"}, "_btClose": {"ref": 5, "component": "Button"},
        "_label": {"ref": 6, "component": "Text"} } } ], "children": [3, 4, 5, 6] },
  { "id": 3, "name": "Left", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0,0],
      "anchorMax": [0,0], "pivot": [0,0], "anchoredPosition": [0,0], "sizeDelta": [300,100] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 4, "name": "Right", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0,0],
      "anchorMax": [0,0], "pivot": [0,0], "anchoredPosition": [400,0], "sizeDelta": [300,100] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 5, "name": "Close", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0,0],
      "anchorMax": [0,0], "pivot": [0,0], "anchoredPosition": [800,0], "sizeDelta": [100,100] } },
      { "type": "Image" }, { "type": "Button" } ] },
  { "id": 6, "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
  { "id": 9, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] }
] })";

class PopupTest : public UiWorld {
protected:
    // Puts the component type into the scene text, loads it and returns the popup. The 6 is the
    // length of the placeholder, and the type string has to name the same class as the template
    // argument, or GetComponent finds nothing to dereference. The popup is stored inactive, which
    // is why it is fetched through Child.
    template <class Popup>
    Popup& Load(const char* type) {
        std::string json = kPopupScene;
        json.replace(json.find("%TYPE%"), 6, type);
        Engine::Scenes().LoadFromJson("Popups", json);
        Frames(1);
        return *Child("Popup").template GetComponent<Popup>();
    }
    // Finds inactive objects too, unlike GameObject::Find.
    static Engine::GameObject& Child(const char* path) {
        return Engine::GameObject::Find("UI")->transform().Find(path)->gameObject();
    }
    // The taps hit the button centres of the scene above: x spans 0 to 300, 400 to 700 and 800 to
    // 900 give 150, 550 and 850, and all three are 100 high, so 50 is the middle. Moving a button
    // in the JSON means changing these numbers too.
    static void TapLeft() { Tap(150, ScreenY(50)); }
    static void TapRight() { Tap(550, ScreenY(50)); }
    static void TapClose() { Tap(850, ScreenY(50)); }
    static Engine::Text& Label() { return *Child("Popup/Label").GetComponent<Engine::Text>(); }
};

TEST_F(PopupTest, APopupShowsWaitsForItsButtonAndAnswersItAfter300Milliseconds) {
    auto& popup = Load<PopupAdWatched>("PopupAdWatched");
    struct Case {
        void (*tap)();
        EPopupButtons expected;
    };
    // One popup serves all three cases in turn, so the loop also shows that it can be asked again
    // after it has answered and hidden.
    for (const Case& c : {Case{TapRight, EPopupButtons::Right}, Case{TapLeft, EPopupButtons::Left},
                          Case{TapClose, EPopupButtons::Close}}) {
        auto result = popup.GetResultAsync({});
        EXPECT_TRUE(popup.gameObject().activeSelf());
        EXPECT_TRUE(popup.IsWaiting());
        Frames(2);
        c.tap();
        const float pressed = Engine::Time::time();
        // In the Right and Close cases an accepted second press would turn the answer into Left,
        // so the expected result below proves that the first press wins.
        TapLeft();  // a second press while the answer plays changes nothing
        EXPECT_FALSE(popup.IsWaiting());
        // The popup stops waiting at the press, but the task completes about 0.3 s later, and by
        // then the popup is already hidden.
        RunUntil(result);
        ASSERT_TRUE(result.IsCompletedSuccessfully());
        EXPECT_EQ(result.Result(), c.expected);
        EXPECT_NEAR(Engine::Time::time() - pressed, 0.3f, 0.05f);
        EXPECT_FALSE(popup.gameObject().activeSelf());
    }
    // A press with no pending result is ignored.
    popup.Show();
    TapRight();
    EXPECT_FALSE(popup.IsWaiting());
}

TEST_F(PopupTest, AResultAskedWithACancelledTokenFailsAndLeavesThePopupVisible) {
    auto& popup = Load<PopupPanel>("PopupPanel");
    Engine::CancellationTokenSource cts;
    cts.Cancel();
    // The token is checked after the popup has been shown: the task is cancelled, yet the popup
    // stays on screen.
    auto result = popup.GetResultAsync(cts.Token());
    EXPECT_TRUE(result.IsCanceled());
    EXPECT_TRUE(popup.gameObject().activeSelf());

    // A token cancelled while waiting is not watched: the popup still waits for a button.
    Engine::CancellationTokenSource later;
    auto waiting = popup.GetResultAsync(later.Token());
    later.Cancel();
    Frames(2);
    EXPECT_FALSE(waiting.IsCompleted());
    TapClose();
    RunUntil(waiting);
    EXPECT_EQ(waiting.Result(), EPopupButtons::Close);
}

// Setup receives a std::any; a string becomes the label text, while another type, here an int, is
// refused with an exception.
TEST_F(PopupTest, SetupFillsTheLabelAndRejectsOtherKinds) {
    auto& ad = Load<PopupAdWatched>("PopupAdWatched");
    ad.Setup(std::string("You got 50 coins"));
    EXPECT_EQ(Label().text(), "You got 50 coins");
    EXPECT_THROW(ad.Setup(std::any{42}), Engine::NotImplementedError);
}

TEST_F(PopupTest, TheErrorPopupShowsAColouredHeadingAboveTheMessage) {
    auto& error = Load<PopupGenericError>("PopupGenericError");
    error.Setup(std::string("No connection"));
    // text() returns the markup as it was set, whereas plainText() drops the colour tags and turns
    // each <br> into a line break.
    EXPECT_EQ(Label().text(), "<color=#C34A84>ERROR!</color><br><br>No connection");
    EXPECT_EQ(Label().plainText(), "ERROR!\n\nNo connection");
}

TEST_F(PopupTest, TheEpisodeEndPopupShowsItsRightButtonOnlyWhenTheStoryCanGoOn) {
    auto& end = Load<PopupEndEpisode>("PopupEndEpisode");
    Engine::GameObject& right = Child("Popup/Right");
    // The flag in the context decides whether the right button is active. Setting it to false
    // first and true afterwards shows that Setup switches the button back on and does not merely
    // hide it.
    end.Setup(PopupEndEpisode::Context{false, "The end"});
    EXPECT_FALSE(right.activeSelf());
    EXPECT_EQ(Label().text(), "The end");
    end.Setup(PopupEndEpisode::Context{true, "To be continued"});
    EXPECT_TRUE(right.activeSelf());
    EXPECT_THROW(end.Setup(std::string("just text")), Engine::NotImplementedError);
}

TEST_F(PopupTest, TheHashedPopupVariantAnswersLikeThePlainOne) {
    auto& popup = Load<UIPopupPanel>("UIPopupPanel");
    auto result = popup.GetResultAsync({});
    Frames(1);
    TapLeft();
    RunUntil(result);
    EXPECT_EQ(result.Result(), EPopupButtons::Left);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(UIPopupPanel::SoundFor(EPopupButtons::Close), "but_close");
    EXPECT_EQ(UIPopupPanel::SoundFor(EPopupButtons::Left), "but_close");
    EXPECT_EQ(UIPopupPanel::SoundFor(EPopupButtons::Right), "but_switch");
    // The cast makes a value with no sound assigned to it, which must throw instead of falling
    // back to one of the two sounds.
    EXPECT_THROW(UIPopupPanel::SoundFor(static_cast<EPopupButtons>(7)), Engine::NotImplementedError);
}

// An animated popup answering an int from its own code.
class NumberPopup : public AnimatedPopup<int> {};

TEST_F(PopupTest, AnAnimatedPopupLocksTouchesWhileAnimatingAndAnswersWhatItIsClosedWith) {
    Engine::GameObject& go = MakeElement("Animated", canvas, 0, 0, 500, 500);
    go.AddComponent<Engine::Animator>().SetController(PanelController(0.2f));
    auto& popup = go.AddComponent<NumberPopup>();
    go.SetActive(false);
    // The call activates the object again and starts the show. The test adds no CanvasGroup
    // itself, so finding one right afterwards means that the popup's lock added it.
    auto result = popup.GetResultAsync({});
    auto* group = go.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable);  // locked during the show
    // 0.4 s outlasts the show animation, whose controller is built with 0.2, so the popup has
    // reached its waiting state.
    Seconds(0.4f);
    EXPECT_TRUE(group->interactable);   // unlocked while waiting for the answer
    // The first close takes the pending result; the second finds none and must neither change the
    // answer to 8 nor fail.
    popup.ClosePopup(7);
    popup.ClosePopup(8);  // nothing pending any more
    RunUntil(result);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.Result(), 7);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(go.activeSelf());

    Engine::CancellationTokenSource cts;
    // Unlike the plain popup, this one does watch its token while waiting: the cancel ends the
    // task as cancelled, and touches must be unlocked afterwards.
    auto cancelled = popup.GetResultAsync(cts.Token());
    Seconds(0.4f);
    cts.Cancel();
    RunUntil(cancelled);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(group->interactable);
}

// Lets its answer play for a moment before it hides.
class SlowNumberPopup : public AnimatedPopup<int> {
public:
    // The delay leaves a gap between ClosePopup and the end of the result, long enough for a test
    // to destroy the popup within it.
    SlowNumberPopup() { _setResultDelay = 0.2f; }
};

TEST_F(PopupTest, APopupDestroyedWhileItsAnswerPlaysEndsItsResultAsCanceled) {
    Engine::GameObject& go = MakeElement("Animated", canvas, 0, 0, 500, 500);
    go.AddComponent<Engine::Animator>().SetController(PanelController(0.2f));
    auto& animated = go.AddComponent<SlowNumberPopup>();
    auto animatedResult = animated.GetResultAsync({});
    Seconds(0.4f);
    auto& plain = Load<PopupPanel>("PopupPanel");
    auto plainResult = plain.GetResultAsync({});
    Frames(2);
    animated.ClosePopup(7);
    TapClose();
    // One frame after both answers were given, neither task is done: the animated popup still has
    // its 0.2 s delay to run and the plain one its 0.3 s. Destroying them now hits the middle of
    // the answer.
    Frames(1);
    Engine::Destroy(go);
    Engine::Destroy(plain.gameObject());
    // One second is longer than both delays, so a result that survived the destruction would have
    // completed normally by now.
    Seconds(1);
    EXPECT_TRUE(animatedResult.IsCanceled());
    EXPECT_TRUE(plainResult.IsCanceled());
}

TEST_F(PopupTest, ACanvasGroupLockRestoresTheFlagsItFound) {
    Engine::GameObject& go = MakeElement("Element", canvas, 0, 0, 10, 10);
    {
        CanvasGroupLock lock = CanvasGroupLock::Lock(go);  // adds the group
        auto* g = go.GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->interactable);
        EXPECT_FALSE(g->blocksRaycasts);
        EXPECT_EQ(lock.ToString(), "UILock On = True");
        lock.Unlock();
        EXPECT_TRUE(g->interactable);
        EXPECT_EQ(lock.ToString(), "UILock On = False");
        // Locked again just before the scope ends, so the checks below depend on the destructor
        // restoring the flags.
        lock.Lock();
    }
    auto* g = go.GetComponent<Engine::CanvasGroup>();
    EXPECT_TRUE(g->interactable);
    EXPECT_TRUE(g->blocksRaycasts);

    g->interactable = false;
    // The lock finds interactable false and puts that value back on the first Dispose. The test
    // then sets it to true; a second restore would write false again and be noticed.
    CanvasGroupLock lock = CanvasGroupLock::Lock(go);
    lock.Dispose();
    g->interactable = true;
    lock.Dispose();  // restores once only
    EXPECT_TRUE(g->interactable);
    g->interactable = false;
    {
        // Here the two flags differ when the lock is taken. Each must come back with its own
        // earlier value, false and true, which a lock that simply set both to true would fail.
        CanvasGroupLock again = CanvasGroupLock::Lock(go);
    }
    EXPECT_FALSE(g->interactable);
    EXPECT_TRUE(g->blocksRaycasts);
}

TEST_F(PopupTest, TheInputLockSwitchesAllTouchesOffUntilDisposedOnce) {
    auto& button = MakeImage("Button", canvas, 0, 0, 100, 100).gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    Engine::Connection c = button.onClick.Connect([&] { ++clicks; });
    {
        // Built with false, the lock starts out open, so this tap still counts.
        UILock idle(false);
        Tap(50, ScreenY(50));
        EXPECT_EQ(clicks, 1);
        UILock lock;
        Tap(50, ScreenY(50));
        EXPECT_EQ(clicks, 1);
        lock.Dispose();
        Tap(50, ScreenY(50));
        EXPECT_EQ(clicks, 2);
        // The idle lock now holds the input closed. Disposing the other lock a second time must
        // not release it, because that lock has already given up its hold.
        idle.Lock();
        lock.Dispose();  // already disposed: stays locked
        Tap(50, ScreenY(50));
        EXPECT_EQ(clicks, 2);
    }
    Tap(50, ScreenY(50));  // the idle lock unlocked when it went
    EXPECT_EQ(clicks, 3);

    // With the event system gone, a new lock has nothing to switch off and must log this instead
    // of crashing. The frame lets the destruction take effect, and the log capture has to exist
    // before the lock is made.
    Engine::Destroy(events);
    Frames(1);
    Engine::ScopedLogCapture log;
    UILock none;
    EXPECT_TRUE(log.Contains("Current EventSystem is null"));
}

TEST_F(PopupTest, ADelayedElementIsInvisibleOnlyInTheFrameItBecomesActive) {
    Engine::GameObject& go = MakeElement("Late", canvas, 0, 0, 10, 10);
    go.SetActive(false);
    go.AddComponent<UIDelayElementVisible>();
    // Activation sets the alpha to 0 at once, before a frame runs, and the next frame brings it
    // back to 1. The component is added while the object is inactive, so this is its first
    // activation; it also supplies the CanvasGroup.
    go.SetActive(true);
    auto* g = go.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->alpha, 0);
    Frames(1);
    EXPECT_EQ(g->alpha, 1);
}

}  // namespace
