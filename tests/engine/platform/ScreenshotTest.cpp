/*
 * Draws a small UI scene through a headless or windowed front end and checks the pixels that come
 * out. The fixture builds the panel and label; most tests then create a FrontEnd, run a frame,
 * save a screenshot and read the PNG back, in that order, since the screenshot shows the frame
 * last run. Layout positions are in canvas units with y upwards; ScreenY flips them and a scale
 * turns them into image pixels. A 540 by 960 image is half the canvas size, hence the 0.5 passed
 * around.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/HeadlessRenderer.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

// Pixels inside `r` (screen pixels) brighter than `level` in every channel.
int BrightPixels(const RgbaImage& img, ScreenRect r, int level = 180) {
    int n = 0;
    // The right and bottom edges are cut off at the image's, but the start is not, so r must begin
    // at non-negative coordinates.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h) && y < img.height; ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w) && x < img.width; ++x) {
            const unsigned char* p = img.at(x, y);
            // All three channels have to pass: the panel's pure blue (0, 0, 255) counts as dark,
            // so over the panel only the white glyphs are counted.
            if (p[0] > level && p[1] > level && p[2] > level) ++n;
        }
    return n;
}

// A blue panel with a white label in its upper half, on black.
class ScreenshotTest : public EngineTest {
protected:
    // Declared in parent order, as each initialiser uses the one before: the panel goes into the
    // canvas, the label into the panel.
    GameObject& canvas = MakeCanvas();
    Image& panel = MakeImage("Panel", canvas, 100, 1000, 980, 1400, {0, 0, 1, 1});
    // Relative to the panel, whose corner is at (100, 1000): y 200 to 400 here is 1200 to 1400 on
    // the canvas.
    Text& label = MakeElement("Label", panel.gameObject(), 0, 200, 880, 400).AddComponent<Text>();

    ScreenshotTest() {
        label.SetText("<b>Hello</b> <size=60>world</size>");
        label.SetFontSize(72);
    }
    std::string Png(const char* name) const { return (dir() / name).string(); }

    // The frame is what it should be: blue where the panel is, label glyphs only in the label's
    // rectangle, black elsewhere.
    static void ExpectPanelAndLabel(const RgbaImage& img, float scale) {
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps at()
        // from being used on an empty image.
        ASSERT_GT(img.width, 0);
        // 50 units in from the panel's left and bottom edges, well below the label. At scale 0.5
        // the column is 75.
        const unsigned char* blue = img.at(static_cast<int>(150 * scale), static_cast<int>(ScreenY(1050) * scale));
        EXPECT_EQ(blue[2], 255);
        EXPECT_EQ(blue[0], 0);
        // Left of the panel, which starts at x 100. The channels are unsigned, so a sum of 0 means
        // each is 0.
        const unsigned char* black = img.at(static_cast<int>(50 * scale), static_cast<int>(50 * scale));
        EXPECT_EQ(black[0] + black[1] + black[2], 0);
        // ScreenY takes the top edge, since a ScreenRect grows downwards: the label spans 1400 to
        // 1200, the lower half 1200 to 1000. At scale 0.5 both are 440 by 100 pixels.
        const ScreenRect labelRect{100 * scale, ScreenY(1400) * scale, 880 * scale, 200 * scale};
        const ScreenRect lowerHalf{100 * scale, ScreenY(1200) * scale, 880 * scale, 200 * scale};
        EXPECT_GT(BrightPixels(img, labelRect), 200);
        EXPECT_EQ(BrightPixels(img, lowerHalf), 0);
    }
};

TEST_F(ScreenshotTest, HeadlessPaintsTheFrameOffScreenIntoAPng) {
    FrontEndOptions o;
    o.width = 540;
    o.height = 960;
    auto frontEnd = FrontEnd::Create(FrontEndKind::Headless, o);
    ASSERT_TRUE(frontEnd);
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(Png("headless.png")));
    RgbaImage img;
    ASSERT_TRUE(ReadPng(Png("headless.png"), img));
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    ExpectPanelAndLabel(img, 0.5f);

    // A panel faded out by its group is not painted.
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0;
    // The same front end draws again, so the new alpha has to be picked up from the live scene.
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(Png("faded.png")));
    ASSERT_TRUE(ReadPng(Png("faded.png"), img));
    // The level drops from 180 to 20 so that even a faint trace of the label would be counted.
    EXPECT_EQ(BrightPixels(img, {0, 0, 540, 960}, 20), 0);
    EXPECT_FALSE(ReadPng(Png("missing.png"), img));
}

TEST_F(ScreenshotTest, ASpriteIsFoundByItsNameWithOrWithoutTheFileExtension) {
    RgbaImage red;
    red.width = red.height = 4;
    // 4 by 4 pixels of 4 bytes each, RGBA, make 64 bytes.
    for (int i = 0; i < 16; ++i) red.pixels.insert(red.pixels.end(), {255, 0, 0, 255});
    std::filesystem::create_directories(dir() / "pics");
    ASSERT_TRUE(WritePng((dir() / "pics/red.png").string(), red));
    MakeImage("Bare", canvas, 0, 0, 200, 200).sprite = "pics/red";
    MakeImage("Named", canvas, 400, 0, 600, 200).sprite = "pics/red.png";
    FrontEndOptions o;
    o.width = 540;
    o.height = 960;
    // Both sprite names are relative to this folder, so "pics/red" and "pics/red.png" lead to the
    // one file written above.
    o.spriteDir = dir().string();
    auto frontEnd = FrontEnd::Create(FrontEndKind::Headless, o);
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(Png("sprites.png")));
    RgbaImage img;
    ASSERT_TRUE(ReadPng(Png("sprites.png"), img));
    // The images span x 0 to 200 and 400 to 600, so their centres are 100 and 500 on the canvas.
    for (int x : {50, 250}) {  // the centres of both images, at half scale
        const unsigned char* p = img.at(x, static_cast<int>(ScreenY(100) * 0.5f));
        EXPECT_EQ(p[0], 255) << x;
        EXPECT_EQ(p[1], 0) << x;
    }
}

TEST_F(ScreenshotTest, TheWindowDrawsTheSameFrameAtItsOwnSize) {
    // CI has no display: SDL's dummy driver stands in unless Xvfb provides one.
    const char* display = std::getenv("DISPLAY");
    // The last argument, 0, leaves a driver already chosen in the environment as it is.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    FrontEndOptions o;
    o.width = 540;
    o.height = 960;
    o.software = true;
    o.hidden = true;  // a shown window would be fitted to the display
    std::string error;
    auto frontEnd = FrontEnd::Create(FrontEndKind::Window, o, &error);
    // Whether a window can be opened depends on the machine, so failing to get one skips the test
    // and reports the reason.
    if (!frontEnd) GTEST_SKIP() << "no window possible here: " << error;
    EXPECT_EQ(frontEnd->renderer().width(), 540);
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(Png("window.png")));
    RgbaImage img;
    ASSERT_TRUE(ReadPng(Png("window.png"), img));
    EXPECT_EQ(img.width, 540);
    ExpectPanelAndLabel(img, 0.5f);
}

TEST_F(ScreenshotTest, AShownPortraitWindowTallerThanTheDisplayOpensScaledToFitIt) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    FrontEndOptions o;
    // hidden stays unset here, because only a shown window is fitted to the display.
    o.width = 540;
    o.height = 4000;  // taller than any display
    o.software = true;
    std::string error;
    auto frontEnd = FrontEnd::Create(FrontEndKind::Window, o, &error);
    if (!frontEnd) GTEST_SKIP() << "no window possible here: " << error;
    const float w = frontEnd->renderer().width(), h = frontEnd->renderer().height();
    EXPECT_LT(h, 4000.f);
    EXPECT_GT(h, 0.f);
    // The ratio is 0.135: a window cut to a height of 1000 should be about 135 wide. The tolerance
    // leaves room for rounding to whole pixels.
    EXPECT_NEAR(w / h, 540.f / 4000.f, 0.01f);  // the same shape
}

}  // namespace
