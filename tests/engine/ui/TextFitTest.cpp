// Elements that grow with their text: measured by the fonts the painter draws with, about their
// pivot, at the player's text size, and as children of a layout group.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Reset.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace Engine {
namespace {

using namespace EngineTesting;

const std::string kLong =
    "Two kilometres of steel over black water, closed for one night by money nobody can trace, and a crowd "
    "that came to see somebody lose.";

class TextFitTest : public ::testing::Test {
protected:
    TextFitTest() {
        Reset();
        canvas = &MakeCanvas();
    }
    ~TextFitTest() override {
        // The size scale is static and would otherwise carry over into later tests.
        Text::SetSizeScale(1);
        Reset();
    }

    // A panel at canvas (100, 100) of 400 x 120, growing from its bottom edge, with a text inset 20.
    Text& Panel(const std::string& value, bool follows) {
        GameObject& panel = MakeElement("Panel", *canvas, 100, 100, 500, 220);
        panel.AddComponent<TextFit>();
        GameObject& go = GameObject::Create("Text", &panel.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.Stretch();
        // On a stretched rect a negative sizeDelta shrinks it: 400 x 120 less 40 each way leaves
        // 360 x 80 for the text.
        rt.sizeDelta = {-40, -40};
        Text& t = go.AddComponent<Text>();
        t.SetFontSize(30);
        t.followsTextSize = follows;
        t.SetText(value);
        return t;
    }
    // Returns a reference to the live rect, which is meaningful only after BuildFrame has laid the
    // canvas out.
    static const ScreenRect& Rect(const Component& c) { return c.gameObject().GetComponent<RectTransform>()->screenRect(); }
    static const ScreenRect& ParentRect(const Component& c) {
        return c.transform().parent()->gameObject().GetComponent<RectTransform>()->screenRect();
    }
    // Measures the runs with the current fonts to get the expected size. It dereferences both the
    // runs and TextMetrics::Current(), so both must exist.
    static TextLayout::Extent Needs(Text& t, float width) {
        return TextLayout::Measure(*t.runs(), width, t.wrap, 1, *TextMetrics::Current());
    }

    GameObject* canvas = nullptr;
};

TEST_F(TextFitTest, APanelGrowsFromItsPivotByWhatItsTextNeedsAndNoMore) {
    ASSERT_TRUE(TextMetrics::Current());  // the platform's fonts
    Text& t = Panel(kLong, false);
    BuildFrame();
    // Copies taken by value, so they keep this frame's layout when a later frame changes the
    // rects.
    const ScreenRect panel = ParentRect(t), text = Rect(t);
    const TextLayout::Extent e = Needs(t, 360);
    ASSERT_GT(e.height, 80);  // several lines: more than the designed 80
    EXPECT_NEAR(text.h, e.height, 0.01f);
    // The panel adds its inset of 20 above and below the text.
    EXPECT_NEAR(panel.h, e.height + 40, 0.01f);
    // Screen y points down, so y + h is the bottom edge, placed at canvas height 100.
    EXPECT_NEAR(panel.y + panel.h, ScreenY(100), 0.01f);  // the bottom edge stays
    EXPECT_EQ(panel.w, 400);

    t.SetText("Short.");
    BuildFrame();
    EXPECT_EQ(ParentRect(t).h, 120);  // never smaller than designed
}

TEST_F(TextFitTest, TheTextSizeScalesOnlyTheTextsThatFollowItAndTheirPanelsGrowAgain) {
    Text& follows = Panel(kLong, true);
    BuildFrame();
    const float before = Rect(follows).h;
    Text::SetSizeScale(1.5f);
    BuildFrame();
    // 30 * 1.5 = 45.
    EXPECT_EQ((*follows.runs())[0].style.size, 45);
    // Larger glyphs make each line taller and, at the same width of 360, also need at least as
    // many lines. 1.3 leaves a margin below the scale of 1.5.
    EXPECT_GT(Rect(follows).h, before * 1.3f);
    EXPECT_NEAR(Rect(follows).h, Needs(follows, 360).height, 0.01f);

    Text& fixed = GameObject::Create("Fixed").AddComponent<Text>();
    fixed.SetFontSize(30);
    fixed.SetText("<size=20>x</size>y");
    // The scale is still 1.5 here. If it applied, the run "y" would have size 45 instead of 30.
    for (const TextRun& r : *fixed.runs()) EXPECT_LE(r.style.size, 30);
}

TEST_F(TextFitTest, ALayoutGroupStacksItsGrownChildrenWithoutOverlap) {
    GameObject& list = MakeElement("List", *canvas, 100, 400, 500, 1400);
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    std::vector<Text*> texts;
    for (const std::string& value : {kLong, std::string("Walk away"), kLong}) {
        GameObject& item = GameObject::Create("Item", &list.transform());
        // 60 is the designed height, which the short text keeps and the long ones exceed. The
        // label fills the item without an inset, so its text wraps at 400 and its rect equals the
        // item's.
        item.AddComponent<RectTransform>().sizeDelta = {400, 60};
        item.AddComponent<TextFit>();
        GameObject& label = GameObject::Create("Label", &item.transform());
        label.AddComponent<RectTransform>().Stretch();
        Text& t = label.AddComponent<Text>();
        t.SetFontSize(30);
        t.SetText(value);
        texts.push_back(&t);
    }
    BuildFrame();
    EXPECT_EQ(Rect(*texts[1]).h, 60);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_GE(Rect(*texts[i]).h + 0.01f, Needs(*texts[i], 400).height) << i;
        if (i > 0) {
            // With y pointing down, each item starts where the previous one ends plus the spacing
            // of 10.
            EXPECT_NEAR(Rect(*texts[i]).y, Rect(*texts[i - 1]).y + Rect(*texts[i - 1]).h + 10, 0.01f);
        }
    }
}

TEST_F(TextFitTest, AHorizontalFitWidensForItsLineInsteadOfBreakingIt) {
    GameObject& plate = MakeElement("Plate", *canvas, 100, 100, 200, 150);
    plate.AddComponent<TextFit>().horizontal = true;
    Text& t = plate.AddComponent<Text>();
    t.SetFontSize(30);
    t.SetText("Alexandra Volkova");
    BuildFrame();
    // A width of 1000 leaves room for the whole name, so this is the length of the unbroken line.
    const float needs = Needs(t, 1000).width;
    // The plate is designed 100 wide. Without this check a narrow font could pass the test with no
    // widening at all.
    ASSERT_GT(needs, 100);
    EXPECT_GE(Rect(t).w, needs);
    EXPECT_EQ(Rect(t).x, 100);  // grows away from its pivot on the left
    EXPECT_EQ(Needs(t, Rect(t).w).height, Needs(t, 1000).height);  // still one line
}

}  // namespace
}  // namespace Engine
