/*
 * Paints dialog screens off screen and reads the pixels back, to prove that text is really drawn
 * and stays within its box. A test puts up a person or a card, starts a line, lets its appearance
 * finish, shoots the screen and counts glyph-coloured pixels inside and outside the text's
 * rectangle. The parameterised test repeats this at several window sizes and also checks how the
 * stage sits in the window; the gallery tests use the fixture's default size. Each test then
 * clicks the line on and checks that it completes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PngFile.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/dialog/InkEroPanel.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

// The game screen painted off screen at a window size: a line by the hero with her portrait.
class DialogScreenshotTest : public KalvoTest::DialogScreen, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The parameter is width, then height; it goes to the base constructor because the front end
    // is created there at that size.
    DialogScreenshotTest() : DialogScreen(GetParam().first, GetParam().second) {}

    // Part of the picture's name, so that the sizes do not overwrite each other in a shared folder
    // of kept screenshots.
    static std::string Size() { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
};

// Adding a half tests the pixel's centre: pixel 10 is judged at 10.5.
bool Inside(const Engine::ScreenRect& r, int x, int y) { return r.Contains(x + 0.5f, y + 0.5f); }

TEST_P(DialogScreenshotTest, TheLinesTextLandsInsideItsBubbleAndTheStageFitsTheWindow) {
    panels->Persons()->Show();
    panels->Persons()->Setup(Person("hero", "smile", "jacket_leather"));
    InkDialogPanel& panel = *panels->Dialog1();
    // Chooses the plain bubble, which is why the paths below end in Bubble and not BustBubble.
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
    // The inset is 26 units at the designed stage width of 540 and scales with the stage: at a
    // width of 405, k is 0.75 and the inset 19.5 pixels.
    const Engine::ScreenRect bubble{frame.x + inset, frame.y + inset, frame.w - 2 * inset, frame.h - 2 * inset};
    // The whole stage is on screen, centred.
    EXPECT_GE(stage.x, -0.5f);
    // Half a pixel of slack absorbs rounding in the layout.
    EXPECT_LE(stage.x + stage.w, GetParam().first + 0.5f);
    EXPECT_NEAR(stage.x + stage.w / 2, GetParam().first / 2.f, 1);
    EXPECT_LE(stage.y + stage.h, GetParam().second + 0.5f);

    // Dark text pixels on the white bubble: all within the message's rectangle, and plenty of them.
    int inside = 0, outside = 0, sides = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* p = img.at(x, y);
            // Counts pixels beside the stage that are clearly not black.
            if (!Inside(stage, x, y) && p[0] + p[1] + p[2] > 60) ++sides;
            // The name plate overlaps the bubble and has glyphs of its own, which would otherwise
            // count as stray text.
            if (!Inside(bubble, x, y) || Inside(plate, x, y)) continue;
            if (p[0] < 90 && p[1] < 90 && p[2] < 110) {
                if (Inside(message, x, y)) ++inside;
                else ++outside;
            }
        }
    EXPECT_GT(inside, 400);
    // Zero stray pixels would also hold for a bubble without text, so it means something only
    // together with the minimum above.
    EXPECT_EQ(outside, 0);
    // Skipped when the stage spans the window, as there are no sides then. For a 405 by 720 stage
    // in a 1280 by 720 window, more than 315000 of the 630000 side pixels must be lit.
    if (stage.w < GetParam().first - 2) {
        EXPECT_GT(sides, (GetParam().first - stage.w) * stage.h / 2);  // the backdrop fills the sides
    }

    panel.DoClick();
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
}

// Glyph pixels of a text box on the portrait screen: many inside the text's rectangle, none in
// the rest of its box (inside the box's rounded corners).
void ExpectTextInsideItsBox(const Engine::RgbaImage& img, const Engine::ScreenRect& box, const Engine::ScreenRect& text,
                            bool lightText) {
    // The 26-pixel inset is not scaled here, so this helper suits only screens painted at the
    // designed width of 540.
    const Engine::ScreenRect inner{box.x + 26, box.y + 26, box.w - 52, box.h - 52};
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (!Inside(inner, x, y)) continue;
            const unsigned char* p = img.at(x, y);
            // A glyph is near white on a dark box or near black on a light one; pixels between the
            // two, such as soft edges, are not counted.
            const bool glyph = lightText ? p[0] > 190 && p[1] > 190 && p[2] > 190 : p[0] < 90 && p[1] < 90 && p[2] < 110;
            if (!glyph) continue;
            if (Inside(text, x, y)) ++inside;
            else ++outside;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

class DialogGalleryTest : public KalvoTest::DialogScreen {};

TEST_F(DialogGalleryTest, NarrationOverADarkSilhouetteReadsLightOnDark) {
    auto hero = Person("hero", "serious", "hoodie_grey");
    // Set on the state before the panel receives it, so the portrait is a silhouette when it is
    // set up.
    hero->IsDark = true;
    panels->Persons()->Show();
    panels->Persons()->Setup(hero);
    InkNaratorPanel& narator = *panels->Narator();
    narator.Setup(InkNaratorPanel::Line("", "Somebody waits at the end of the pier, face hidden in the dark.",
                                        EBubbleMode::Wide));
    auto line = narator.GetResultAsync({});
    RunSeconds(1);
    ExpectTextInsideItsBox(Shoot("narration-silhouette"), RectOf("Stage/DialogPanels/Narator/Bubble"),
                           RectOf("Stage/DialogPanels/Narator/Bubble/Message"), true);
    narator.DoClick();
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
}

TEST_F(DialogGalleryTest, APersonOnThePhoneIsABustWithTheCallIconAndThePhoneBubble) {
    auto zoe = Person("zoe", "surprise");
    zoe->IsMasked = true;
    zoe->Icon = Kalvo::Model::EPersonBustIcon::Call;
    panels->Persons()->Show();
    panels->Persons()->Setup(zoe);
    InkDialogPanel& panel = *panels->Dialog2();
    // Selects the bust bubble, whose object has a path of its own below.
    panel.Setup(true);
    panel.Setup(EBubbleMode::Normal);
    panel.Setup(std::pair<std::string, std::string>("Zoe", "Where are you? The race starts in ten!"));
    auto line = panel.GetResultAsync({});
    RunSeconds(1);
    const std::string bubble = "Stage/DialogPanels/Dialog2/BustBubble";
    ExpectTextInsideItsBox(Shoot("bust-call"), RectOf(bubble), RectOf(bubble + "/Message"), false);
    panel.DoClick();
    RunSeconds(1);
    EXPECT_TRUE(line.IsCompleted());
}

TEST_F(DialogGalleryTest, TheCardCarriesTheLineOnItsPicture) {
    InkEroPanel& card = *panels->EroCard();
    card.Show();
    card.Setup(std::pair<std::string, std::string>("Vera", "Up here the city is quiet, and so are we."));
    auto line = card.GetResultAsync({});
    RunSeconds(0.5f);
    ExpectTextInsideItsBox(Shoot("card"), RectOf("Stage/DialogPanels/EroCard/TextBox"),
                           RectOf("Stage/DialogPanels/EroCard/TextBox/Text"), true);
    card.DoClick();
    // One frame is enough here, against a second for the bubbles: the card's line ends without
    // waiting for a closing animation.
    Run(1);
    EXPECT_TRUE(line.IsCompleted());
}

// One portrait window at the designed size and two 16:9 landscape ones, where the check of the
// sides comes into play.
INSTANTIATE_TEST_SUITE_P(Windows, DialogScreenshotTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
