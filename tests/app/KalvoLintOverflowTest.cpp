// kalvo-lint --overflow lays the interface texts out in their own rectangles, in each language and
// the pseudo one, by the fonts' own metrics: a fixture with one text too wide in Russian, one too
// wide only 40% longer, one that wraps and fits, one that grows with its text, and story titles
// short and long in their band; and the demo.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunProgram.h"

namespace {

const std::string kFixture = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/overflow/content";

TEST(KalvoLintOverflow, ReportsEachTextThatDoesNotFitItsRectangleInEachLanguage) {
    const auto run = KalvoTest::RunProgram("kalvo-lint", "--overflow --content-dir " + kFixture);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Scenes/Panel.scene: UIRoot/Panel/Title: TITLE in ru needs "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", has 400 x 60: \"Гаражный комплекс на окраине\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("UIRoot/Panel/Button: BUTTON in pseudo needs "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("BUTTON in en"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("TITLE in en"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("WRAPPED"), std::string::npos) << run.out;  // two lines in a box for two
    EXPECT_EQ(run.out.find("GROWN"), std::string::npos) << run.out;    // its bubble grows
    // The story's title lines in the band that shows them, in English and 40% longer.
    const std::string band = "Catalog/story/titles.en.json: UIRoot/DialogPanels/Title/Band/Text: (top) in ";
    EXPECT_NE(run.out.find(band + "en needs "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(band + "pseudo needs "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"A title far too long for the band that shows the titles of episodes\"\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Short one"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("no title"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("13 text(s) laid out in en, ru, pseudo; 4 do not fit\n"), std::string::npos) << run.out;
}

// The demo's story title is set larger than its place on the hub's cover in Russian and in the
// pseudo language (it runs into the tagline below it on screen).
TEST(KalvoLintOverflow, FindsTheDemoTitleThatRunsIntoTheLineBelowIt) {
    const auto run = KalvoTest::RunProgram("kalvo-lint", "--overflow");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Scenes/HubMenu.scene: UIRoot/Stage/Hub/Page/Cover/Title: STORY_NAME_REDLINE in pseudo needs "),
              std::string::npos)
        << run.out;
}

}  // namespace
