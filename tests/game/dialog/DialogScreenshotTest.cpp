#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PngFile.h"
#include "game/dialog/DialogSystemPanels.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

// The game screen painted off screen at a window size: a line by the hero with her portrait.
class DialogScreenshotTest : public KalvoTest::DialogScreen, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    DialogScreenshotTest() : DialogScreen(GetParam().first, GetParam().second) {}

    Engine::RgbaImage Shoot(const std::string& name) {
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS"))
            frontEnd->Screenshot(std::string(keep) + "/" + name + ".png");
        Engine::RgbaImage img;
        EXPECT_TRUE(Engine::ReadPng(png, img));
        return img;
    }
    static std::string Size() { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
};

bool Inside(const Engine::ScreenRect& r, int x, int y) { return r.Contains(x + 0.5f, y + 0.5f); }

TEST_P(DialogScreenshotTest, TheLinesTextLandsInsideItsBubbleAndTheStageFitsTheWindow) {
    panels->Persons()->Show();
    panels->Persons()->Setup(Person("hero", "smile", "jacket_leather"));
    InkDialogPanel& panel = *panels->Dialog1();
    panel.Setup(false);
    panel.Setup(EBubbleMode::Wide);
    panel.Setup(std::pair<std::string, std::string>(
        "Alex", "Nobody races the bridge at midnight. Nobody except us, tonight."));
    auto line = panel.GetResultAsync({});
    RunSeconds(1);
    const Engine::RgbaImage img = Shoot("dialog-" + Size());
    ASSERT_EQ(img.width, GetParam().first);

    const std::string bubblePath = "Stage/DialogPanels/Dialog1/Bubble";
    const Engine::ScreenRect frame = RectOf(bubblePath), message = RectOf(bubblePath + "/Message"),
                             plate = RectOf(bubblePath + "/NamePlate"), stage = RectOf("Stage");
    // Within the rounded corners of the bubble's picture.
    const float k = stage.w / 540, inset = 26 * k;
    const Engine::ScreenRect bubble{frame.x + inset, frame.y + inset, frame.w - 2 * inset, frame.h - 2 * inset};
    // The whole stage is on screen, centred.
    EXPECT_GE(stage.x, -0.5f);
    EXPECT_LE(stage.x + stage.w, GetParam().first + 0.5f);
    EXPECT_NEAR(stage.x + stage.w / 2, GetParam().first / 2.f, 1);
    EXPECT_LE(stage.y + stage.h, GetParam().second + 0.5f);

    // Dark text pixels on the white bubble: all within the message's rectangle, and plenty of them.
    int inside = 0, outside = 0, sides = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = img.at(x, y);
            if (!Inside(stage, x, y) && p[0] + p[1] + p[2] > 60) ++sides;
            if (!Inside(bubble, x, y) || Inside(plate, x, y)) continue;
            if (p[0] < 90 && p[1] < 90 && p[2] < 110) {
                if (Inside(message, x, y)) ++inside;
                else ++outside;
            }
        }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
    if (stage.w < GetParam().first - 2) {
        EXPECT_GT(sides, (GetParam().first - stage.w) * stage.h / 2);  // the backdrop fills the sides
    }

    panel.DoClick();
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogScreenshotTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
