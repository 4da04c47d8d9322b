// The debug console from the terminal, on a story that rolls dice: ":" lines read and set story
// variables, give coins and cups, switch fast mode, show the restore point and jump, and a
// command that cannot be done says why while the game plays on.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunProgram.h"
#include "tests/game/persistence/TempDataDir.h"

namespace {

const std::string kDiceStory = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/replay/dice.json";

TEST(KalvoConsole, TerminalCommandsReadAndChangeTheRunningGame) {
    KalvoTest::TempDataDir dir;
    // Read through the dice and take the first option; then the commands, then a jump back.
    const std::string typed =
        "\\n\\n\\n\\n1\\n:restore\\n:vars\\n:set roll 7\\n:get roll\\n:set nothere 1\\n:set storyname \"two words\"\\n"
        ":get storyname\\n:coins 50\\n:coins -1000\\n:cups 1\\n:fast\\n:fast\\n:jump ep1.nothere\\n:frobnicate\\n:jump ep1\\n\\n";
    const auto run = KalvoTest::RunCommand("printf '" + typed + "' | XDG_CONFIG_HOME=" + (dir / "cfg").string() + " timeout 60 " +
                                           KalvoTest::ProgramPath("kalvo") + " --tui --frames 480 --data-dir " +
                                           (dir / "d").string() + " --story " + kDiceStory);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string& out = run.out;
    for (const char* answer : {
             ":restore point: ",                 // the restore point the choice left
             ":story at: ep1.0.c-0 at ",         // inside the option taken
             ":person dash: ",                   // who is on stage, dressed
             ":episodename = \"\"\n:storyname = \"dice\"\n:roll = ",  // every variable
             ":roll = 7\n:roll = 7\n",           // set, then read back
             ":set: Cannot read variable 'nothere' because it wasn't declared in the ink story.",
             ":storyname = \"two words\"\n:storyname = \"two words\"\n",
             ":coins: 80\n",                     // 30 to start with
             ":the player has fewer coins than that\n",
             ":cups: ",
             ":fast mode on\n:fast mode off\n",
             ":jump: the story has no knot or stitch 'ep1.nothere'\n",
             ":no command 'frobnicate': type help\n",
             ":jumps to 'ep1': the story goes on from there at the next line\n",
         })
        EXPECT_NE(out.find(answer), std::string::npos) << answer << "\n" << out;
    // The jump plays the knot again from its start: the dice are rolled a second time.
    const auto jumped = out.find(":jumps to 'ep1'");
    ASSERT_NE(jumped, std::string::npos);
    EXPECT_NE(out.find("\nThe dice show", jumped), std::string::npos) << out.substr(jumped);
}

}  // namespace
