#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "game/dialog/InkChoicePanel.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

// The choice screen painted off screen, for a look at it and for what must hold on it.
class ChoiceScreenshotTest : public KalvoTest::DialogScreen {
protected:
    static bool Inside(const Engine::ScreenRect& r, int x, int y) { return r.Contains(x + 0.5f, y + 0.5f); }
    static const Engine::ScreenRect& RectOf(const Engine::Component& c) {
        return c.gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    }
};

TEST_F(ChoiceScreenshotTest, ATimedChoiceWithAPremiumOptionReadsInsideItsButtons) {
    panels->Persons()->Show();
    panels->Persons()->Setup(Person("vera", "smile"));
    InkChoicePanel& panel = *panels->Choice();
    panel.Setup(InkChoicePanel::Context(
        {{0, "Race him across the bridge"}, {1, "Walk away"}, {2, "Buy her the red dress"}}, 120));
    auto answer = panel.GetResultWithTimerAsync(6, 1, {});
    RunSeconds(2.5f);
    const Engine::RgbaImage img = Shoot("choice-premium-timer");

    // Dark glyphs of every label lie within its button; the premium one is gold.
    for (DialogChoiceItem* item : panel.Items()) {
        const Engine::ScreenRect button = RectOf(*item), label = RectOf(*item->Label());
        EXPECT_GE(label.x, button.x);
        EXPECT_LE(label.x + label.w, button.x + button.w);
        int glyphs = 0, gold = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                if (!Inside(button, x, y)) continue;
                const unsigned char* p = img.at(x, y);
                if (p[0] < 90 && p[1] < 90 && p[2] < 110 && Inside(label, x, y)) ++glyphs;
                if (p[0] > 220 && p[1] > 160 && p[1] < 215 && p[2] < 110) ++gold;
            }
        EXPECT_GT(glyphs, 150) << item->Label()->text();
        EXPECT_EQ(gold > 2000, item == panel.PremiumItem()) << item->Label()->text();
    }
    // The bar is above the buttons and partly spent.
    EXPECT_LT(RectOf(*panel.Timer()).y + RectOf(*panel.Timer()).h, RectOf(*panel.Items()[0]).y);
    EXPECT_NEAR(panel.Timer()->Progress(), 2.5f / 6, 0.02f);
}

}  // namespace
