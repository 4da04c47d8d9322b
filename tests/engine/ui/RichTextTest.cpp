/*
 * Checks the rich text parser at three levels: the styled runs it produces, the plain text left
 * once tags are resolved, and the colour values it accepts. Tags it does not know or cannot read
 * must come through as ordinary text, so the tests compare those strings unchanged.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RichText, ParsesTheTagsThePanelsUse) {
    TextStyle base;
    // The base size also fixes em units: 0.5em of 20 gives the monospace width of 10 checked
    // below.
    base.size = 20;
    auto runs = RichText::Parse("<color=#C34A84>ERROR!</color><br><br><b>Bold</b> <size=10>s</size>"
                                "<sprite name=\"coin\"> 5 <mspace=0.5em>12</mspace>",
                                base);
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_EQ(runs[0].text, "ERROR!");
    EXPECT_NEAR(runs[0].style.color.r, 0xC3 / 255.f, 1e-6);
    EXPECT_NEAR(runs[0].style.color.b, 0x84 / 255.f, 1e-6);
    EXPECT_EQ(runs[1].kind, TextRun::Kind::LineBreak);
    EXPECT_EQ(runs[2].kind, TextRun::Kind::LineBreak);
    EXPECT_EQ(runs[3].text, "Bold");
    EXPECT_TRUE(runs[3].style.bold);
    // The space between two tags is a run of its own, since its style differs from both
    // neighbours.
    EXPECT_EQ(runs[4].text, " ");
    EXPECT_FALSE(runs[4].style.bold);
    EXPECT_EQ(runs[5].style.size, 10.f);
    EXPECT_EQ(runs[6].kind, TextRun::Kind::Sprite);
    EXPECT_EQ(runs[6].text, "coin");
    EXPECT_EQ(runs[7].text, " 5 ");
    EXPECT_EQ(runs[8].text, "12");
    EXPECT_EQ(runs[8].style.monospace, 10.f);
}

TEST(RichText, MalformedAndUnknownTagsStayLiteral) {
    EXPECT_EQ(RichText::PlainText("a <i>b</i> <color=nocolor>c</color> 1 < 2"),
              "a <i>b</i> <color=nocolor>c</color> 1 < 2");
    EXPECT_EQ(RichText::PlainText("<color=grey><size=8>(Ping)</size></color>"), "(Ping)");
    EXPECT_EQ(RichText::PlainText("x<br>y\nz <sprite name=\"coin\"> 3"), "x\ny\nz [coin] 3");
    // CR LF counts as one line break, and a lone CR becomes one as well.
    EXPECT_EQ(RichText::PlainText("CR LF\r\nCR\rLF\n"), "CR LF\nCR\nLF\n");
}

TEST(RichText, ColoursByNameAndHexOfEveryLength) {
    Color c;
    ASSERT_TRUE(RichText::ParseColor("orange", c));
    EXPECT_NEAR(c.g, 165 / 255.f, 1e-6);
    ASSERT_TRUE(RichText::ParseColor("#f00", c));
    // Each short digit is doubled, so f becomes ff, which is 255 and gives 1.
    EXPECT_EQ(c.r, 1.f);
    ASSERT_TRUE(RichText::ParseColor("#00ff0080", c));
    // The last two of eight digits are the alpha: 0x80 is 128.
    EXPECT_NEAR(c.a, 128 / 255.f, 1e-6);
    // Quotes around the value are accepted.
    ASSERT_TRUE(RichText::ParseColor("\"#0000FF\"", c));
    EXPECT_EQ(c.b, 1.f);
    // Five digits match no supported length, and the next value has the right length but no hex
    // digits.
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("#zzzzzz", c));
}

}  // namespace
}  // namespace Engine
