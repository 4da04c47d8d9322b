// Runs the built game executable headless and checks its command line and the flow loop trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/app/RunProgram.h"

using KalvoTest::RunProgram;

namespace {

// The "activate / deactivate / run <Flow>" lines of the trace, in order.
std::vector<std::string> FlowSteps(const std::string& out) {
    // Every verb is searched for together with the "]: " that ends a log tag, so "]: deactivate X"
    // is not also taken for "activate X". Skipping those three characters keeps verb and flow:
    // "[Tag]: run HubMenuFlow" gives "run HubMenuFlow". Lines without such a step add nothing, so
    // output with no trace gives an empty list.
    std::vector<std::string> steps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        for (const char* verb : {"activate ", "deactivate ", "run "}) {
            const auto at = line.find(std::string("]: ") + verb);
            if (at != std::string::npos) steps.push_back(line.substr(at + 3));
        }
    }
    return steps;
}

}  // namespace

// The hub waits for the player's play (tests/app/kalvo/GameLoopTest plays on from there).
TEST(Kalvo, HeadlessRunsTheIntroOnceThenWaitsAtTheHub) {
    // The process id keeps test processes running at the same time out of each other's folder. Ids
    // are reused, so a folder left by an earlier run is removed first.
    const auto dir = std::filesystem::temp_directory_path() / ("kalvo-hub-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto run = RunProgram("kalvo", "--headless --frames 1500 --fresh --data-dir " + dir.string());
    // Removed before the first ASSERT, which returns from the test when it fails and would leave
    // the folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("app version "), std::string::npos);
    // The whole list is compared, so order and count both matter: the hub is activated before the
    // intro is deactivated, and a second intro or any step after the hub's run fails the test.
    const std::vector<std::string> expected = {
        "activate IntroSceneFlow", "run IntroSceneFlow",
        "activate HubMenuFlow", "deactivate IntroSceneFlow", "run HubMenuFlow",
    };
    EXPECT_EQ(FlowSteps(run.out), expected) << run.out;
}

// Zero frames must still be a successful run, only with no flow step in its trace. The second half
// needs a strict difference: 30 frames have to end before some step that 1500 frames reach.
TEST(Kalvo, FramesBoundTheRunAndZeroFramesRunsNoFlow) {
    const auto none = RunProgram("kalvo", "--headless --frames 0");
    EXPECT_EQ(none.status, 0) << none.out;
    EXPECT_TRUE(FlowSteps(none.out).empty()) << none.out;
    const auto shortRun = RunProgram("kalvo", "--headless --frames 30");
    const auto longRun = RunProgram("kalvo", "--headless --frames 1500");
    EXPECT_LT(FlowSteps(shortRun.out).size(), FlowSteps(longRun.out).size());
}

// Only the exit status is checked. A demo that ran on past its frames would be stopped by
// RunProgram's timeout, which exits with 124 and not 0.
TEST(Kalvo, TheInterfaceDemoRunsHeadlessForTheFramesAskedOnly) {
    for (const char* frames : {"0", "30"}) {
        const auto run = RunProgram("kalvo", std::string("--headless --demo-ui --frames ") + frames);
        EXPECT_EQ(run.status, 0) << frames << "\n" << run.out;
    }
}

TEST(Kalvo, HelpVersionAndBadArguments) {
    // The arguments go through the shell, so '' reaches the program as an empty value rather than
    // as two quotes. The expected text may be any part of the output, which is why some rows give
    // just the start of a message.
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: kalvo"},
        {"--version", 0, "kalvo " KALVO_VERSION},
        {"--frames", 2, "--frames needs a value"},
        {"--frames ten", 2, "--frames takes a whole number of frames, not 'ten'"},
        {"--frames -5", 2, "--frames takes a whole number"},
        {"--fly", 2, "unknown argument '--fly'"},
        {"--headless --data-dir ''", 2, "--data-dir needs a value"},
        {"--headless --content-dir ''", 2, "--content-dir needs a value"},
        {"--headless --tui", 2, "--headless and --tui cannot be used together"},
        {"--window 540", 2, "--window takes a size like 540x960, not '540'"},
        {"--window 0x960", 2, "--window takes a size like 540x960"},
        {"--language fr", 2, "--language takes en, ru or pseudo, not 'fr'"},
        {"--record a --replay b", 2, "--record and --replay cannot be used together"},
        {"--record a --watch --story s.ink", 2, "cannot be recorded or replayed"},
        {"--tui --headless --frames 1", 2, "--headless and --tui cannot be used together"},
    };
    for (const auto& c : cases) {
        const auto run = RunProgram("kalvo", c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
        // Status 2 marks a bad command line, and each of those must print the usage besides its
        // own message.
        if (c.status == 2) {
            EXPECT_NE(run.out.find("usage: kalvo"), std::string::npos) << c.args << "\n" << run.out;
        }
    }
}

TEST(Kalvo, TheHelpListsEveryOption) {
    const auto help = RunProgram("kalvo", "--help");
    for (const char* option : {"--data-dir", "--window", "--fullscreen", "--tui", "--headless", "--language", "--fast",
                               "--fresh", "--story", "--screenshot", "--record", "--replay"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(Kalvo, TheRunningGameHasItsPersistentManagersInOrderAndSavesOnTheirRoutineHost) {
    const auto dir = std::filesystem::temp_directory_path() / ("kalvo-managers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto run = RunProgram("kalvo", "--headless --frames 120 --data-dir " + dir.string());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.out;
    // Gathers the manager names in the order they were logged; 26 is the length of "registered
    // Kalvo.Managers.", so only the name after it is kept.
    std::vector<std::string> registered;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        if (const auto at = line.find("registered Kalvo.Managers."); at != std::string::npos)
            registered.push_back(line.substr(at + 26));
    // The start scene's two first, then the plain managers in their fixed order, then the store
    // service once the user profile is restored (it grants what an earlier run left unfinished).
    const std::vector<std::string> expected = {"AudioManager",   "SceneLoader",  "FileManager",
                                               "RestoreManager", "AssetLocator", "ObjectLocator",
                                               "PersonManager",  "UILocalizationManager", "ProfileManager",
                                               "AdsManager",     "AnalyticsManager", "RewardManager",
                                               "NotificationManager", "StoreManager"};
    EXPECT_EQ(registered, expected) << run.out;
    EXPECT_NE(run.out.find("WRITE ProfileUser"), std::string::npos) << run.out;  // the batched save ran
    EXPECT_EQ(run.out.find("no active routine host"), std::string::npos) << run.out;
}

TEST(Kalvo, DataDirKeepsTheUserDataWhereItIsTold) {
    const auto dir = std::filesystem::temp_directory_path() / ("kalvo-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto run = RunProgram("kalvo", "--headless --frames 5 --data-dir " + dir.string());
    // EXPECT rather than ASSERT, so the test goes on to remove the folder even when a check fails.
    // The removal comes last because the saved file is looked for inside it.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "uprof.dt")) << run.out;  // the restored profile, saved
    std::filesystem::remove_all(dir);
}

TEST(Kalvo, AnUnusableDataDirIsAClearError) {
    // On Linux /proc is a kernel file system where not even root can create a folder, so the
    // failure doesn't depend on who runs the test. It ends with 1, unlike the 2 of a bad command
    // line.
    const auto run = RunProgram("kalvo", "--headless --frames 5 --data-dir /proc/kalvo-cannot-be-here");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("cannot create the data folder"), std::string::npos) << run.out;
}
