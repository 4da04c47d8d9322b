// A session recorded in the terminal, replayed headless: the replay reaches the same last screen
// and leaves the same saves, deciphered, as the recorded play. The story rolls dice on both sides
// of a choice, so a random source left unseeded or a clock left to the wall shows as a difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/persistence/FileManager.h"
#include "tests/app/RunProgram.h"
#include "tests/game/persistence/ShippedSaveKey.h"
#include "tests/game/persistence/TempDataDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kDice = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/replay/dice.json";

// Every file of a data folder by its relative path; the saves deciphered, the rest as bytes.
std::map<std::string, std::string> Saves(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), folder).string();
        if (name.starts_with("config/")) continue;  // the replay's own settings folder
        const bool enciphered = name.ends_with(".dt") || name.ends_with(".dt.bak");
        out[name] = enciphered ? Kalvo::Managers::FileManager::DecodeFile(e.path(), KalvoTest::ShippedSaveKey())
                               : KalvoTest::ReadBytes(e.path());
    }
    return out;
}

// The names of the files that differ between two folders' saves (or are in one only).
std::vector<std::string> Differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::vector<std::string> out;
    for (const auto& [name, text] : a)
        if (!b.contains(name) || b.at(name) != text) out.push_back(name);
    for (const auto& [name, text] : b)
        if (!a.contains(name)) out.push_back(name);
    return out;
}

struct Recorded {
    KalvoTest::TempDataDir dir;
    fs::path file = dir / "session.rec";

    // Reads on through the dice, takes the first option, reads on: a player at the terminal.
    KalvoTest::ProgramRun Record() {
        return KalvoTest::RunCommand("printf '\\n\\n\\n\\n1\\n\\n\\n\\n' | XDG_CONFIG_HOME=" + (dir / "cfg").string() +
                                     " timeout 60 " + KalvoTest::ProgramPath("kalvo") + " --tui --frames 420 --record " +
                                     file.string() + " --data-dir " + (dir / "played").string() + " --story " + kDice +
                                     " --screenshot " + (dir / "played.png").string());
    }
    KalvoTest::ProgramRun Replay(const std::string& data, const std::string& png) {
        return KalvoTest::RunProgram("kalvo", "--replay " + file.string() + " --headless --data-dir " + data +
                                                  " --screenshot " + png + " </dev/null");
    }
};

TEST(KalvoReplay, AReplayReachesTheRecordedScreenAndSaves) {
    KalvoTest::ScopedSaveKey key;
    KalvoTest::ScopedSaveKey::Set(nullptr);
    Recorded session;
    const auto played = session.Record();
    ASSERT_EQ(played.status, 0) << played.out;
    ASSERT_NE(played.out.find("Left it is"), std::string::npos) << played.out;
    const std::string recording = KalvoTest::ReadBytes(session.file);
    EXPECT_NE(recording.find("\nseed "), std::string::npos) << recording;
    EXPECT_NE(recording.find(" down 0 "), std::string::npos) << recording;
    EXPECT_NE(recording.find("420 end\n"), std::string::npos) << recording;

    const auto replayed = session.Replay((session.dir / "replayed").string(), (session.dir / "replayed.png").string());
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    const auto before = Saves(session.dir / "played");
    ASSERT_TRUE(before.contains("uprof.dt") && before.contains("dice/current.dt")) << played.out;
    // The restore point holds the roll and the choice taken.
    EXPECT_NE(before.at("dice/current.dt").find("Left it is"), std::string::npos);
    EXPECT_EQ(Differences(before, Saves(session.dir / "replayed")), std::vector<std::string>{});
    EXPECT_TRUE(KalvoTest::ReadBytes(session.dir / "replayed.png") == KalvoTest::ReadBytes(session.dir / "played.png"));
    EXPECT_NE(replayed.out.find("Left it is"), std::string::npos) << replayed.out;
}

// The recorded saves are the replay's start, so it never plays over a folder that has saves of its own.
TEST(KalvoReplay, AReplayRefusesAFolderThatIsNotEmptyAndLeavesItAlone) {
    Recorded session;
    KalvoTest::WriteBytes(session.file, "kalvo-session 1\nseed 1\nlocal-time 0\nutc-ns 0\nwidth 540\nheight 960\n"
                                        "terminal 0\nplain 0\narg --story\narg " + kDice + "\nevents\n10 end\n");
    fs::create_directories(session.dir / "session.rec.start" / "data");
    const fs::path busy = session.dir / "busy";
    fs::create_directories(busy);
    KalvoTest::WriteBytes(busy / "uprof.dt", "mine");
    const auto run = session.Replay(busy.string(), (session.dir / "x.png").string());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("must be empty"), std::string::npos) << run.out;
    EXPECT_EQ(KalvoTest::ReadBytes(busy / "uprof.dt"), "mine");
    EXPECT_EQ(fs::directory_iterator(busy)->path().filename(), "uprof.dt");
}

}  // namespace

namespace {

// A replay plays what was recorded: options that would change what it plays are refused, and so is
// a file that is not a recording.
TEST(KalvoReplay, ARecordingThatCannotBeReplayedAsItWasIsRefused) {
    KalvoTest::TempDataDir dir;
    const fs::path file = dir / "session.rec";
    KalvoTest::WriteBytes(file, "kalvo-session 1\nseed 1\nlocal-time 0\nutc-ns 0\nwidth 540\nheight 960\nterminal 0\n"
                                "plain 0\nevents\n3 key 32\n2 key 32\n");
    const fs::path good = dir / "good.rec";
    KalvoTest::WriteBytes(good, "kalvo-session 1\nseed 1\nlocal-time 0\nutc-ns 0\nwidth 540\nheight 960\nterminal 0\n"
                                "plain 0\nevents\n3 key 32\n");
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--replay " + file.string() + " --headless", "line 11: the frames go backwards"},
        {"--replay " + (dir / "none").string() + " --headless", "cannot read"},
        {"--replay " + good.string() + " --headless --story x.json", "'--story' cannot go with it"},
        {"--replay " + good.string() + " --tui", "'--tui' cannot go with it"},
    };
    for (const auto& c : cases) {
        const auto run = KalvoTest::RunProgram("kalvo", c.args + " --data-dir " + (dir / "d").string() + " </dev/null");
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    }
    EXPECT_FALSE(fs::exists(dir / "d"));  // nothing was played
}

}  // namespace
