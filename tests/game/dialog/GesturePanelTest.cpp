/*
 * Plays the gesture choice with injected touches: a tap, a swipe one way, and a swipe to either
 * side. Start sets the panel up, shows it and returns the pending answer; the test then touches
 * the screen, steps frames and compares the answer with an option's id. Where a countdown runs,
 * letting it end must show the failure first and then answer the default option. The same panel is
 * reused within a test, so each round hides it before the next begins.
 */
#include "game/dialog/InkChoiceGesturePanel.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;
using Kalvo::Model::Ink::EGesture;

namespace {

using Options = InkChoiceGesturePanel::Options;

// The gesture choice on the game screen, played with the player's touches.
class GesturePanelTest : public KalvoTest::DialogScreen {
protected:
    InkChoiceGesturePanel& Panel() { return *panels->Gesture(); }
    // A positive timer starts the timed wait with the last option's id as the answer on timeout;
    // the default of -1 waits without a limit. The two frames let the panel be drawn, since
    // touches are aimed at drawn rectangles.
    Engine::Task<int> Start(EGesture gesture, const Options& options, float timer = -1) {
        Panel().Setup(InkChoiceGesturePanel::Context(gesture, options));
        Panel().Show();
        auto answer = timer > 0 ? Panel().GetResultWithTimerAsync(timer, options.back().first, {})
                                : Panel().GetResultAsync({});
        Run(2);
        return answer;
    }
    static const Engine::ScreenRect& RectOf(const Engine::Component& c) {
        return c.gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    }
    // Takes plain screen coordinates, so that a drag may run beyond the object it began on.
    void Pointer(Engine::InputEvent::Kind kind, float x, float y) {
        Engine::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        frontEnd->Inject(e);
        Run(1);
    }
    // A press at `fromX`, a drag in steps to `toX` and, if asked, the release.
    void Drag(float fromX, float toX, float y, bool release = true) {
        Pointer(Engine::InputEvent::Kind::PointerDown, fromX, y);
        // Eight even steps, one frame each: from 100 to 180 the moves land on 110, 120 and so on,
        // the last exactly on toX.
        for (int i = 1; i <= 8; ++i) Pointer(Engine::InputEvent::Kind::PointerMove, fromX + (toX - fromX) * i / 8, y);
        if (release) Pointer(Engine::InputEvent::Kind::PointerUp, toX, y);
    }
    static float MidY(const Engine::ScreenRect& r) { return r.y + r.h / 2; }

    // The ids differ from the positions in the list, so an answer given as an index would be
    // caught.
    const Options tapTimed{{2, "Catch her hand"}, {6, "Too late"}};
};

TEST_F(GesturePanelTest, ATapAnswersItsOptionAndStopsTheCountdown) {
    auto answer = Start(EGesture::Tap, tapTimed, 3);
    UIChoiceTap& tap = *Panel().Tap();
    EXPECT_EQ(tap.Prompt()->text(), "Tap");
    Tap("Stage/DialogPanels/Gesture/Tap/Button");
    // The bar goes off in the frame of the tap, before the answer completes.
    EXPECT_FALSE(Panel().Timer()->gameObject().activeSelf());
    EXPECT_EQ(tap.Prompt()->text(), "<color=#e9d384>Success!");
    RunSeconds(4);  // past the countdown's end
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 2);
}

TEST_F(GesturePanelTest, ATapChoiceLeftAloneFailsWithItsIconAndThenAnswersTheDefault) {
    auto answer = Start(EGesture::Tap, tapTimed, 3);
    RunSeconds(2.9f);
    EXPECT_FALSE(Object("Stage/DialogPanels/Gesture/Tap/Button/FailIcon").activeSelf());
    // Takes the time from just before the 3 s limit to just past it.
    RunSeconds(0.15f);
    EXPECT_TRUE(Object("Stage/DialogPanels/Gesture/Tap/Button/FailIcon").activeSelf());
    EXPECT_EQ(Panel().Tap()->Prompt()->text(), "<color=#d15748>Fail!");
    EXPECT_FALSE(answer.IsCompleted());  // the fail animation plays first
    Tap("Stage/DialogPanels/Gesture/Tap/Button");  // too late: no longer a touch target
    RunSeconds(1);
    ASSERT_TRUE(answer.IsCompleted());
    // The late tap changed nothing: the answer is the id of the last option, not that of the tap.
    EXPECT_EQ(answer.Result(), 6);
}

TEST_F(GesturePanelTest, AOneWaySwipeToItsEndAnswersAndAShortOneGlidesBack) {
    struct Case {
        EGesture gesture;
        const char* prompt;
    };
    for (const Case c : {Case{EGesture::SwipeRight, "Swipe Right"}, Case{EGesture::SwipeLeft, "Swipe Left"}}) {
        SCOPED_TRACE(c.prompt);
        auto answer = Start(c.gesture, {{4, "Floor it"}});
        UIChoiceSlider& slider = *Panel().SliderOne();
        EXPECT_EQ(slider.Prompt()->text(), c.prompt);
        EXPECT_EQ(slider.IsLeftSlider(), c.gesture == EGesture::SwipeLeft);
        // The arrow picture is the first child of the slider's handle.
        const Engine::Image& arrow = *slider.Slider()->handleRect->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>();
        EXPECT_EQ(arrow.sprite, c.gesture == EGesture::SwipeLeft ? "Art/ui/arrow_left.png" : "Art/ui/arrow_right.png");
        const Engine::ScreenRect track = RectOf(*slider.Slider());
        const bool left = c.gesture == EGesture::SwipeLeft;
        // The press lands 4 pixels inside the end the swipe starts from. On a track from 100 to
        // 400, a right swipe runs from 104 to 400 and a left one from 396 to 100.
        const float start = left ? track.x + track.w - 4 : track.x + 4, end = left ? track.x : track.x + track.w;
        // Six tenths of the way, then let go: back to 0 in 0.4 s, hint playing again.
        Drag(start, start + (end - start) * 0.6f, MidY(track));
        // The value grows along the swipe in both directions. On that track the drag to the right
        // stops at 281.6, a value of about 0.605, hence the tolerance.
        EXPECT_NEAR(slider.Slider()->value(), 0.6f, 0.05f);
        EXPECT_FALSE(slider.Gost()->activeSelf());
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(slider.Slider()->value(), 0);
        EXPECT_TRUE(slider.Gost()->activeSelf());
        EXPECT_FALSE(answer.IsCompleted());

        // Drags 40 pixels past the end, so the slider reaches its full value.
        Drag(start, end + (left ? -40 : 40), MidY(track));
        RunSeconds(1);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), 4);
        EXPECT_FALSE(slider.gameObject().activeSelf());
        Panel().Hide();
    }
}

TEST_F(GesturePanelTest, ATwoWaySwipeAnswersTheSideItGoesToAndFailsOnTimeout) {
    struct Case {
        float direction;  // 0: no swipe
        int answer;
    };
    // A swipe right answers 8 and one left 5; without a swipe the 2 s countdown runs out and the
    // last option, 9, is the answer.
    for (const Case c : {Case{1, 8}, Case{-1, 5}, Case{0, 9}}) {
        SCOPED_TRACE(c.answer);
        auto answer = Start(EGesture::SwipeLeftRight, {{5, "Left lane"}, {8, "Right lane"}, {9, "Freeze"}}, 2);
        UIChoiceSliderBidirectional& bi = *Panel().SliderBi();
        EXPECT_EQ(bi.Prompt()->text(), "Swipe Left Or Right");
        if (c.direction != 0) {
            const Engine::ScreenRect whole = RectOf(bi);
            const float centre = whole.x + whole.w / 2;
            // Held without a release, so that the sliders can be looked at in the middle of the
            // swipe.
            Drag(centre, centre + c.direction * whole.w, MidY(whole), false);
            // Only the slider of the swipe's direction is on.
            EXPECT_EQ(bi.SliderRight()->gameObject().activeSelf(), c.direction > 0);
            EXPECT_EQ(bi.SliderLeft()->gameObject().activeSelf(), c.direction < 0);
            Pointer(Engine::InputEvent::Kind::PointerUp, centre + c.direction * whole.w, MidY(whole));
        }
        // Covers the whole countdown and the failure animation after it.
        RunSeconds(3);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), c.answer);
        Panel().Hide();
    }
}

TEST_F(GesturePanelTest, ABadGestureOrSliderModeIsNamed) {
    EXPECT_THROW(Panel().Setup(InkChoiceGesturePanel::Context(static_cast<EGesture>(7), tapTimed)),
                 Engine::NotImplementedError);
    try {
        // Any number that names no slider must throw, and the message carries the number.
        Panel().SliderBi()->SelectSlider(3);
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "wha: 3");
    }
}

}  // namespace
