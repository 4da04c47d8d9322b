/*
 * Drives the demo UI scene through the real front ends, from a tap or typed number to the text,
 * object state or pixels that result. A test starts a front end of one kind, which loads the
 * scene, attaches and runs two frames; it then injects input, steps frames and reads the status
 * label back. The popup screenshot checks go further: they save a PNG, read it back and compare
 * its pixels with the layout rectangles of the live scene. The front end and the scene are shared
 * state, so the helpers that tap or run frames need a successful start first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/PopupAdWatched.h"
#include "game/ui/UITwiner.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/support/FrontEndTap.h"

using namespace Kalvo::View;
using namespace KalvoTest;

namespace {

// The interface demo scene of the content pack, run through a front end as `kalvo --demo-ui` does.
class UiDemoSceneTest : public UiWorld {
protected:
    std::unique_ptr<Engine::FrontEnd> frontEnd;

    // Set before a front end starts, because the scene is loaded by a path relative to this
    // folder. The macro and the literal join into one string at compile time.
    UiDemoSceneTest() { Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content"); }

    // False with `error` set when the front end cannot start.
    bool TryStart(Engine::FrontEndKind kind, const Engine::FrontEndOptions& o, std::string& error) {
        // When creation fails nothing has been loaded yet, so the caller can skip the test with
        // just the error text.
        frontEnd = Engine::FrontEnd::Create(kind, o, &error);
        if (!frontEnd) return false;
        Engine::Scenes().LoadAdditive("Scenes/DemoUI.scene");
        frontEnd->Attach();
        Run(2);
        return true;
    }
    // ASSERT macros return from the enclosing function and so need one that returns void. That is
    // why the bool answer lives in TryStart and the assertion here.
    void Start(Engine::FrontEndKind kind, const Engine::FrontEndOptions& o = {}) {
        std::string error;
        ASSERT_TRUE(TryStart(kind, o, error)) << error;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) frontEnd->RunFrame();
    }
    void RunSeconds(float s) {
        // Measured in engine time, not wall time: whole frames are run until the clock reaches the
        // end, so the wait can overshoot by part of a frame.
        const float end = Engine::Time::time() + s;
        while (Engine::Time::time() < end) frontEnd->RunFrame();
    }
    // The path is relative to UIRoot and must exist, since the result of Find is dereferenced
    // directly. The lookup also has to reach inactive children: the tests read the popup after it
    // has closed.
    static Engine::GameObject& Object(const char* path) {
        return Engine::GameObject::Find("UIRoot")->transform().Find(path)->gameObject();
    }
    // Taps the centre of an object's rectangle of the last frame.
    void Tap(const char* path) {
        // The rectangle comes from an earlier frame's layout, which the two frames of the start
        // supply for the first tap. The frame run afterwards lets the tap be handled before the
        // caller checks anything.
        InjectTap(*frontEnd, Object(path).GetComponent<Engine::RectTransform>()->screenRect());
        Run(1);
    }
    static std::string Status() { return Object("Menu/Status").GetComponent<Engine::Text>()->text(); }
};

TEST_F(UiDemoSceneTest, ThePopupAnimatedTweenedPanelsAndOverlayAllRunHeadless) {
    Start(Engine::FrontEndKind::Headless);
    Tap("Menu/OpenPopup");
    EXPECT_TRUE(Object("Popup").activeSelf());
    Tap("Popup/Window/Right");
    // Leaves time for the popup to close; both the inactive object and the answer in the status
    // line are checked after that.
    RunSeconds(0.5f);
    EXPECT_FALSE(Object("Popup").activeSelf());
    EXPECT_EQ(Status(), "Popup answered: Right (Yes)");

    Tap("Menu/ToggleAnimated");
    EXPECT_TRUE(Object("AnimatedPanel").activeSelf());
    RunSeconds(0.6f);
    EXPECT_EQ(Status(), "Animated panel shown.");
    // The status line alone would not prove that the panel is visible, so the alpha at the end of
    // the animation is checked as well.
    EXPECT_NEAR(Object("AnimatedPanel").GetComponent<Engine::CanvasGroup>()->alpha, 1, 1e-3f);

    Tap("Menu/ToggleTweened");
    RunSeconds(0.8f);
    EXPECT_EQ(Status(), "Tweened panel shown.");
    EXPECT_FLOAT_EQ(Object("TweenedPanel/Slide").GetComponent<Engine::RectTransform>()->anchoredPosition.x, 0);

    Tap("Menu/FadeOverlay");
    // Five seconds cover the whole sequence: black in and out, the loading count and the return.
    // At the end the black image is switched off as a component, which is more than being
    // transparent.
    RunSeconds(5);
    EXPECT_EQ(Status(), "Overlay faded out and back.");
    EXPECT_FALSE(Object("Overlay/Black").GetComponent<Engine::Image>()->enabled());
}

TEST_F(UiDemoSceneTest, TheOverlayFadeGoesOnWhenTheLoadingPanelGoesWhileItCounts) {
    Start(Engine::FrontEndKind::Headless);
    Tap("Menu/FadeOverlay");
    RunSeconds(1.5f);  // black in and out, then the loading panel counts
    ASSERT_TRUE(Object("Overlay/Loading").activeSelf());
    // Removes an object that the running sequence is using. The remaining steps still have to run,
    // which the same final status text as in an undisturbed fade proves.
    Engine::Destroy(Object("Overlay/Loading"));
    RunSeconds(5);
    EXPECT_EQ(Status(), "Overlay faded out and back.");
}

TEST_F(UiDemoSceneTest, TheTerminalListsTheScreenAndANumberPressesAButton) {
    // The pipe stands in for a keyboard: the terminal front end reads fds[0] and the test types
    // into fds[1].
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::ostringstream out;
    Engine::FrontEndOptions o;
    o.inputFd = fds[0];
    o.out = &out;
    Start(Engine::FrontEndKind::Terminal, o);
    // A search instead of a comparison, because the list goes on after the second button.
    EXPECT_NE(out.str().find("Kalvo UI demo\nPick a demo below.\n1. Open popup\n2. Animated panel\n"),
              std::string::npos)
        << out.str();
    ASSERT_EQ(write(fds[1], "1\n", 2), 2);
    Run(60);  // the popup prints once it holds still
    // The popup's dim covers the menu: only the popup is read, with its three buttons.
    const std::string popup = out.str().substr(out.str().rfind("Keep the"));
    // The stream still holds the earlier menu, so the text is cut from the last "Keep the".
    // Equality up to the end of the stream also shows that nothing was printed after the popup.
    EXPECT_EQ(popup, "Keep the red car?\n1. No\n2. Yes\n3. X\nType a button number and press Enter (q quits).\n");
    // Numbers belong to the latest list: 2 was "Animated panel" in the menu and is "Yes", the
    // right button, in the popup.
    ASSERT_EQ(write(fds[1], "2\n", 2), 2);
    RunSeconds(0.5f);
    EXPECT_EQ(Status(), "Popup answered: Right (Yes)");
    close(fds[1]);
    close(fds[0]);
}

// The popup's label on the screenshot: bright glyph pixels inside its rectangle, none in the rest
// of the popup window outside the label and the buttons.
void ExpectPopupLabelWhereItsRectangleSays(const Engine::RgbaImage& img) {
    // Screen rectangles are compared directly with pixel positions, so the image must have the
    // renderer's size; the caller checks its width.
    auto rectOf = [](const char* path) {
        return Engine::GameObject::Find("UIRoot")->transform().Find(path)->gameObject()
            .GetComponent<Engine::RectTransform>()->screenRect();
    };
    const Engine::ScreenRect window = rectOf("Popup/Window"), label = rectOf("Popup/Window/Label");
    const Engine::ScreenRect buttons[] = {rectOf("Popup/Window/Left"), rectOf("Popup/Window/Right"),
                                          rectOf("Popup/Window/Close")};
    int inside = 0, outside = 0, colours = 0;
    // One slot for each coarse colour: four levels in each of three channels give 4 x 4 x 4 = 64.
    std::vector<bool> seen(64, false);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = img.at(x, y);
            // Keeps the top two bits of each channel. White (255, 255, 255) gives 3 x 16 + 3 x 4 +
            // 3 = 63 and pure red gives 48, so small differences in shade do not count as new
            // colours.
            const int key = (p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6);
            if (!seen[key]) {
                seen[key] = true;
                ++colours;
            }
            // Tests the centre of the pixel, so a pixel on the edge of a rectangle counts as
            // inside when its middle is.
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // Comes after the colour count on purpose: colours are counted over the whole picture,
            // label pixels within the popup window.
            if (!window.Contains(fx, fy)) continue;
            bool onButton = false;
            for (const auto& b : buttons) onButton = onButton || b.Contains(fx, fy);
            // Pixels on a button count neither way, so bright captions there are not mistaken for
            // stray label text.
            if (onButton) continue;
            // A half-covered glyph edge such as (150, 150, 150) is neither bright nor red and is
            // ignored; the thresholds pick the solid parts of the letters.
            const bool bright = p[0] > 200 && p[1] > 200 && p[2] > 200;
            const bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;  // the <color=red> word
            if (!bright && !red) continue;
            if (label.Contains(fx, fy)) ++inside;
            else ++outside;
        }
    EXPECT_GT(colours, 4) << "the screenshot is blank";
    // The two counts work together: the first fails when the label is missing, the second when it
    // is drawn in the wrong place.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Holds the steps shared by the window and the headless screenshot tests, so both kinds of front
// end meet the same pixel checks.
class UiDemoScreenshotTest : public UiDemoSceneTest {
protected:
    void OpenPopupAndShoot(const std::string& png) {
        Tap("Menu/OpenPopup");
        // With the frame that Tap runs, three frames pass between the tap and the picture.
        Run(2);
        ASSERT_TRUE(frontEnd->Screenshot(png));
        // Optional second copy for a person to look at. Its result is not checked, so a bad path
        // in the variable does not fail the test.
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOT")) frontEnd->Screenshot(keep);
        Engine::RgbaImage img;
        ASSERT_TRUE(Engine::ReadPng(png, img));
        EXPECT_EQ(img.width, static_cast<int>(frontEnd->renderer().width()));
        ExpectPopupLabelWhereItsRectangleSays(img);
    }
};

TEST_F(UiDemoScreenshotTest, TheWindowDrawsThePopupLabelWhereItsRectangleSays) {
    // Under Xvfb the window is real; without a display SDL's dummy driver draws it.
    const char* display = std::getenv("DISPLAY");
    // Has to happen before the window is created. The last argument 0 keeps a driver that is
    // already chosen in the environment, and an empty DISPLAY counts as none.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::FrontEndOptions o;
    o.width = 360;
    o.height = 640;
    o.software = true;
    std::string error;
    // TryStart and not Start: a machine that cannot open a window skips the test instead of
    // failing it.
    if (!TryStart(Engine::FrontEndKind::Window, o, error)) GTEST_SKIP() << "no window possible here: " << error;
    OpenPopupAndShoot((dir() / "window.png").string());
}

TEST_F(UiDemoScreenshotTest, TheHeadlessScreenshotDrawsItToo) {
    Engine::FrontEndOptions o;
    o.width = 360;
    o.height = 640;
    // Here a failed start is a test failure, because the headless front end needs no display.
    Start(Engine::FrontEndKind::Headless, o);
    OpenPopupAndShoot((dir() / "headless.png").string());
}

}  // namespace
