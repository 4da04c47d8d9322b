/*
 * Puts the hero on stage, opens the gesture panel on a three-option choice and starts its timed
 * wait, then runs frames and takes a picture. The checks use two sources: the screen rectangles of
 * widget, prompt and timer bar, and the pixels of the picture itself. The test runs once for each
 * of the four gestures listed at the end.
 */
#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "game/dialog/InkChoiceGesturePanel.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;
using Kalvo::Model::Ink::EGesture;

namespace {

// Each gesture widget painted off screen while it waits, with its countdown running.
class GestureScreenshotTest : public KalvoTest::DialogScreen, public ::testing::WithParamInterface<EGesture> {};

TEST_P(GestureScreenshotTest, TheWidgetAndItsPromptAreOnTheStageBelowTheBar) {
    panels->Persons()->Show();
    panels->Persons()->Setup(Person("hero", "surprise"));
    InkChoiceGesturePanel& panel = *panels->Gesture();
    panel.Setup(InkChoiceGesturePanel::Context(GetParam(), {{0, "a"}, {1, "b"}, {2, "c"}}));
    panel.Show();
    // Started before the frames run, so the picture catches the wait still in progress.
    auto answer = panel.GetResultWithTimerAsync(5, 2, {});
    RunSeconds(1.5f);
    const Engine::RgbaImage img = Shoot(std::string("gesture-") + Kalvo::Model::Ink::ToString(GetParam()));
    // Stops here on a wrong width, because the bounds and pixel reads below count on 540.
    ASSERT_EQ(img.width, 540);

    const Engine::GameObject& widget = panel.Current()->gameObject();
    const Engine::ScreenRect& w = widget.GetComponent<Engine::RectTransform>()->screenRect();
    const Engine::ScreenRect& bar = panel.Timer()->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    const Engine::ScreenRect& prompt = panel.Current()->Prompt()->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_GE(w.x, 0);
    EXPECT_LE(w.x + w.w, 540);
    // Screen y grows downwards, so the bar's bottom edge must lie above the widget's top.
    EXPECT_LT(bar.y + bar.h, w.y);
    EXPECT_GE(prompt.x, 0);
    EXPECT_LE(prompt.x + prompt.w, 540);
    // Light prompt glyphs inside the prompt's box.
    int glyphs = 0;
    for (int y = static_cast<int>(prompt.y); y < prompt.y + prompt.h; ++y)
        for (int x = static_cast<int>(prompt.x); x < prompt.x + prompt.w; ++x) {
            const unsigned char* p = img.at(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++glyphs;
        }
    EXPECT_GT(glyphs, 150);
}

INSTANTIATE_TEST_SUITE_P(Gestures, GestureScreenshotTest,
                         ::testing::Values(EGesture::Tap, EGesture::SwipeLeft, EGesture::SwipeRight,
                                           EGesture::SwipeLeftRight));

}  // namespace
