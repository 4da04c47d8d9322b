#include <gtest/gtest.h>

#include <string>

#include "engine/render/PngFile.h"
#include "tests/app/RunProgram.h"
#include "tests/game/persistence/TempDataDir.h"

using KalvoTest::RunProgram;

namespace {

const std::string kLines = std::string(KALVO_SOURCE_DIR) + "/tests/game/story/fixtures/lines.json";

// The story waits on its first line, on the dialog screen, and the screen is written when the run ends.
TEST(KalvoStory, PlaysTheStoryOnTheDialogScreenAndWritesTheScreenWhenItEnds) {
    KalvoTest::TempDataDir data;
    const std::string png = (data.path() / "screen.png").string();
    for (const char* frontEnd : {"--headless", "--tui"}) {
        SCOPED_TRACE(frontEnd);
        std::filesystem::remove(png);
        const auto run = RunProgram("kalvo", std::string(frontEnd) + " --frames 120 --data-dir " + data.path().string() +
                                                 "/d --story " + kLines + " --screenshot " + png + " </dev/null");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("INKCOM 'DialogCommand' | text: [Sasha, pick up.]"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Still me."), std::string::npos) << run.out;
        Engine::RgbaImage image;
        ASSERT_TRUE(Engine::ReadPng(png, image));
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
    }
}

// In the terminal, Enter on a title card reads on: the balance's store button beside the screen
// is never the one Enter presses, though it is the only button there.
TEST(KalvoStory, EnterOnATitleCardInTheTerminalDoesNotOpenTheStore) {
    KalvoTest::TempDataDir data;
    const auto run = KalvoTest::RunCommand("(sleep 1; printf '\\n'; sleep 2) | timeout 60 " + KalvoTest::ProgramPath("kalvo") +
                                           " --tui --frames 400 --data-dir " + data.path().string() + "/d --story " +
                                           KALVO_SOURCE_DIR + "/content/Catalog/story/redline.en.json");
    ASSERT_NE(run.out.find("INKCOM 'InkTitleCommand'"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("load done Store"), std::string::npos) << run.out;
}

// Ctrl-C or a shutdown ends the game as closing its window does: the last frame is written and
// what is queued is saved, and the status says all went well.
TEST(KalvoStory, AStopSignalEndsTheGameTheWayQuittingDoes) {
    KalvoTest::TempDataDir data;
    const std::string png = (data.path() / "screen.png").string();
    for (const char* signal : {"INT", "TERM"}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove(png);
        const auto run = KalvoTest::RunCommand("timeout --preserve-status -s " + std::string(signal) + " 2 " +
                                               KalvoTest::ProgramPath("kalvo") + " --headless --data-dir " +
                                               data.path().string() + "/d --story " + kLines + " --screenshot " + png +
                                               " </dev/null");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(std::filesystem::exists(png));
        EXPECT_TRUE(std::filesystem::exists(data.path() / "d" / "uprof.dt"));
    }
}

TEST(KalvoStory, AStoryItCannotReadIsAClearError) {
    KalvoTest::TempDataDir data;
    struct Case {
        std::string story, message;
    };
    const std::string bad = std::string(KALVO_SOURCE_DIR) + "/tests/game/story/fixtures/broken.ink";
    for (const Case& c : {Case{"/no/such/story.json", "cannot read the story file /no/such/story.json"},
                          Case{bad, "cannot start"}}) {
        const auto run = RunProgram("kalvo", "--headless --frames 10 --data-dir " + data.path().string() + " --story " + c.story);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

// A line the story cannot play leaves the game running on its error popup (restart or quit),
// with the restore point of the line before it kept.
TEST(KalvoStory, AFailingLineShowsTheErrorPopupInsteadOfEndingTheGame) {
    KalvoTest::TempDataDir data;
    const std::string mute = std::string(KALVO_SOURCE_DIR) + "/tests/game/story/fixtures/mute.json";
    const std::string dir = " --data-dir " + data.path().string();
    // Past the first line, so that the failing one comes first.
    ASSERT_EQ(RunProgram("kalvo-autoplay", mute + " --lines 1" + dir).status, 0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto play = RunProgram("kalvo", "--headless --frames 120" + dir + " --story " + mute + " </dev/null");
        EXPECT_EQ(play.status, 0) << play.out;
        EXPECT_NE(play.out.find("Command Exception: INKCOM 'DialogCommand' | text: [Hm.]"), std::string::npos) << play.out;
        EXPECT_EQ(play.out.find("the story stopped"), std::string::npos) << play.out;
        EXPECT_EQ(play.out.find("First."), std::string::npos) << play.out;
    }
}

TEST(KalvoStory, HelpNamesTheStoryAndScreenshotOptions) {
    const auto run = RunProgram("kalvo", "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--story FILE", "--screenshot FILE"}) EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(RunProgram("kalvo", "--story").status, 2);
}

}  // namespace
