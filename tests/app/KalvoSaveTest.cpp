/*
 * Drives the save tool through its commands and checks exit status, printed text and what is left
 * on disk. Most tests go through Tool, which calls the tool in process with string streams, while
 * the compat tests start the built kalvo-save program, since they also compare its status and
 * output as a user gets them. Status 0 means success, 1 that a save is damaged, unreadable,
 * undecipherable or cannot play on, and 2 that the arguments, input or key cannot be used. Fixture
 * saves are copied into a temporary folder before a test alters anything, and the key comes from
 * the environment or the shipped setting, so tests that change it must put it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ReadFile.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveTool.h"
#include "tests/game/persistence/ShippedSaveKey.h"
#include "ink/runtime/Story.h"
#include "tests/app/RunProgram.h"
#include "tests/game/persistence/TempDataDir.h"

using Kalvo::Managers::FileManager;
using Kalvo::Persistence::SaveTool;
using KalvoTest::ReadBytes;
using KalvoTest::TempDataDir;
using KalvoTest::Vector;
using KalvoTest::WriteBytes;
namespace fs = std::filesystem;

namespace {

// A code of -1 is no status of the tool: ToolUnprivileged returns it when the pipe could not be
// made or the child did not exit normally.
struct Result {
    int code;
    std::string out, err;
};

// Runs the tool in this process, with the input string in place of standard input. The command is
// the first argument; no program name goes before it.
Result Tool(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = SaveTool::Run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// The tool as a user without privileges: root reads a file whatever its mode, so as root it runs
// in a child process that has given root up.
Result ToolUnprivileged(std::vector<std::string> args) {
    // Any user but root is already held to the file modes, so no child process is needed.
    if (::geteuid() != 0) return Tool(std::move(args));
    // The tool's output streams live in the child's memory and end with it, so the text has to
    // come back through this pipe; only the status travels as the exit code.
    int fds[2];
    if (::pipe(fds) != 0) return {-1, "", "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The group goes first, because after setuid the process may no longer change it. Status
        // 99 keeps a failure here apart from the tool's own 0, 1 and 2, and _exit ends the child
        // without running the exit handlers or flushing the stdio buffers it copied from the test
        // process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        const Result r = Tool(args);
        // One zero byte separates the two texts. The parent splits at the first one, so this
        // relies on the tool's standard output holding none.
        const std::string both = r.out + '\0' + r.err;
        // A write to a pipe may take fewer bytes than it is given, so the loop goes on from where
        // the last one stopped.
        for (std::size_t at = 0; at < both.size();) {
            const ssize_t n = ::write(fds[1], both.data() + at, both.size() - at);
            if (n <= 0) ::_exit(98);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(r.code);
    }
    ::close(fds[1]);
    // The pipe is read to its end before the wait: a child with more output than the pipe holds
    // would block in write and never exit if the parent waited first. The read ends only because
    // the parent has closed its own copy of the writing end.
    std::string both;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) both.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that gave up before writing sends no separator; then whatever arrived counts as out,
    // err stays empty, and the code (98 or 99) tells what happened.
    const auto split = both.find('\0');
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, both.substr(0, split),
            split == std::string::npos ? "" : both.substr(split + 1)};
}

// Looks in standard output only; the part may begin or end in the middle of a line.
bool Says(const Result& r, const std::string& line) { return r.out.find(line) != std::string::npos; }

// Makes a round trip from a fixture save to its JSON and back. Decode adds a line break after the
// JSON, and that output goes into encode as it is, so equal bytes at the end also show that the
// extra line break does not get into the save.
TEST(KalvoSave, DecodePrintsTheJsonAndEncodeWritesTheSameBytesBack) {
    TempDataDir dir;
    auto r = Tool({"decode", Vector("current.dt").string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ReadBytes(Vector("current.json")) + "\n");
    const auto file = dir / "current.dt";
    EXPECT_EQ(Tool({"encode", file.string()}, r.out).code, 0);
    EXPECT_EQ(ReadBytes(file), ReadBytes(Vector("current.dt")));
    // A second encode over an existing save must keep the former bytes beside it as .bak.
    EXPECT_EQ(Tool({"encode", file.string()}, R"({"episodeName":"x"})").code, 0);
    EXPECT_EQ(ReadBytes(file.string() + ".bak"), ReadBytes(Vector("current.dt")));  // as the game does
}

// Refusal has to come before the write: the file is compared once after all the bad inputs, so a
// single one that got through would show.
TEST(KalvoSave, BadInputIsRefusedWithoutTouchingTheFile) {
    TempDataDir dir;
    const auto file = dir / "uprof.dt";
    KalvoTest::WriteBytes(file, ReadBytes(Vector("uprof.dt")));
    // Nothing at all, JSON cut off in the middle, valid JSON that is an array rather than an
    // object, and plain text all get the same message.
    for (std::string bad : {"", "{\"coins\":", "[1,2]", "not json"}) {
        auto r = Tool({"encode", file.string()}, bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("not a JSON object"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(file), ReadBytes(Vector("uprof.dt")));
    // Encode does not create missing parent folders.
    EXPECT_EQ(Tool({"encode", (dir / "no/such/folder.dt").string()}, "{}").code, 2);
    EXPECT_EQ(Tool({"decode", (dir / "missing.dt").string()}).code, 2);
    EXPECT_EQ(Tool({"frobnicate", "x"}).code, 2);
    EXPECT_EQ(Tool({"decode"}).err, SaveTool::Usage());
}

// Checks one data folder twice, first whole and then with two bad files added, so the counts go
// from 3 checked with 0 damaged to 5 checked with 2 damaged. The folder without saves adds nothing
// to either count.
TEST(KalvoSave, CheckReportsEveryFileOfTheDataFolderAndFailsOnDamage) {
    TempDataDir dir;
    std::filesystem::create_directories(dir / "street");
    std::filesystem::create_directories(dir / "empty-story");
    KalvoTest::WriteBytes(dir / "uprof.dt", ReadBytes(Vector("uprof.dt")));
    KalvoTest::WriteBytes(dir / "street/sprof.dt", ReadBytes(Vector("sprof.dt")));
    KalvoTest::WriteBytes(dir / "street/current.dt", ReadBytes(Vector("current.dt")));
    auto ok = Tool({"check", dir.path().string()});
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find((dir / "street/sprof.dt").string() + ": readable"), std::string::npos);
    EXPECT_NE(ok.out.find("3 file(s) checked, 0 damaged"), std::string::npos);

    const std::string cipher = ReadBytes(Vector("current.dt"));
    // One file is a real save with its last 16 bytes cut off, the other is five bytes of plain
    // text. The second is a .bak, which shows that backups are checked too.
    KalvoTest::WriteBytes(dir / "street/episode.dt", cipher.substr(0, cipher.size() - 16));
    KalvoTest::WriteBytes(dir / "street/current.dt.bak", "short");
    auto bad = Tool({"check", dir.path().string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find((dir / "street/episode.dt").string() + ": damaged ("), std::string::npos);
    EXPECT_NE(bad.out.find((dir / "street/current.dt.bak").string() + ": damaged ("), std::string::npos);
    EXPECT_NE(bad.out.find("5 file(s) checked, 2 damaged"), std::string::npos);
    // A folder that does not exist is a wrong argument, status 2, and not a damaged save, status
    // 1.
    EXPECT_EQ(Tool({"check", (dir / "nope").string()}).code, 2);
}

TEST(KalvoSave, CheckReportsAnUnreadableFileOrFolderAndAFolderInAFilesPlaceAndKeepsGoing) {
    KalvoTest::ScopedSaveKey key;
    // Set outright, so the unprivileged run needs no configuration file.
    KalvoTest::ScopedSaveKey::Set(KalvoTest::ShippedSaveKey().c_str());
    TempDataDir dir;
    // This creates a folder whose own name is episode.dt, in the place where a save would be.
    fs::create_directories(dir / "street/episode.dt");
    fs::create_directories(dir / "locked");
    WriteBytes(dir / "uprof.dt", ReadBytes(Vector("uprof.dt")));
    WriteBytes(dir / "street/current.dt", ReadBytes(Vector("current.dt")));
    WriteBytes(dir / "street/sprof.dt", ReadBytes(Vector("sprof.dt")));
    WriteBytes(dir / "locked/sprof.dt", ReadBytes(Vector("sprof.dt")));
    // The modes are taken away only after the files are written, since nothing could be created
    // inside the locked folder afterwards by an ordinary user.
    fs::permissions(dir / "street/sprof.dt", fs::perms::none);
    fs::permissions(dir / "locked", fs::perms::none);
    const auto r = ToolUnprivileged({"check", dir.path().string()});
    // Access is given back before anything is checked: an ordinary user could not list or delete
    // what is inside the locked folder without it.
    fs::permissions(dir / "street/sprof.dt", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // The three unreadable entries are the folder episode.dt, street/sprof.dt and the folder
    // locked. The save inside locked is not counted, because the folder cannot be listed.
    for (const std::string& line : {(dir / "uprof.dt").string() + ": readable",
                                   (dir / "street/current.dt").string() + ": readable",
                                   (dir / "street/episode.dt").string() + ": unreadable (not a regular file but a folder)",
                                   (dir / "street/sprof.dt").string() + ": unreadable (",
                                   (dir / "locked").string() + ": unreadable (", std::string("0 damaged, 3 unreadable")})
        EXPECT_TRUE(Says(r, line)) << line << "\n" << r.out << r.err;
    // A file that cannot be opened says nothing about its content, so it must not be reported as
    // damaged.
    EXPECT_FALSE(Says(r, "damaged (")) << r.out;
    EXPECT_NE(r.out.find("Permission denied"), std::string::npos) << r.out;
}

// Opening a fifo for writing would wait for a reader, and writing through the link would overwrite
// the file it points to. Both must be refused by type, before any write.
TEST(KalvoSave, EncodeRefusesAFifoOrALinkAndLeavesBothAsTheyAre) {
    TempDataDir dir;
    const auto victim = dir / "victim";
    WriteBytes(victim, "a system file");
    const auto fifo = dir / "fifo", link = dir / "link";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(victim, link);
    for (const auto& target : {fifo, link}) {
        const auto r = Tool({"encode", target.string()}, R"({"a":1})");
        EXPECT_EQ(r.code, 2) << target;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
    // symlink_status looks at the entry itself and does not follow a link, so a replaced entry
    // would show.
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(victim), "a system file");
}

TEST(KalvoSave, HelpExitsZeroAndAKeyOfTheWrongLengthIsAUsageError) {
    const auto help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, SaveTool::Usage());
    KalvoTest::ScopedSaveKey key;
    KalvoTest::ScopedSaveKey::Set("too-short");
    TempDataDir dir;
    // Each command that needs a key is tried, with input that would be valid, so only the key can
    // be the cause of the refusal.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"decode", Vector("uprof.dt").string()}, {"encode", (dir / "x.dt").string()}, {"check", dir.path().string()}}) {
        const auto r = Tool(args, "{}");
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("KALVO_SAVE_KEY must be 32 bytes long"), std::string::npos) << r.err;
    }
    // Encode must fail before it creates its target.
    EXPECT_FALSE(fs::exists(dir / "x.dt"));
}

TEST(KalvoSave, TheKeyComesFromTheGamesSetting) {
    TempDataDir dir;
    ::setenv("KALVO_SAVE_KEY", "0123456789abcdef0123456789abcdef", 1);
    const auto file = dir / "x.dt";
    EXPECT_EQ(Tool({"encode", file.string()}, "{}").code, 0);
    // Deciphering with the same key directly through FileManager shows that encode used the key
    // from the environment.
    EXPECT_EQ(FileManager::UnpackString(ReadBytes(file), "0123456789abcdef0123456789abcdef"), "{}");
    ::unsetenv("KALVO_SAVE_KEY");
    // With the variable gone the tool uses another key, so the file no longer deciphers: status 1,
    // not a usage error.
    auto r = Tool({"decode", file.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find("0123456789abcdef"), std::string::npos);  // the key is never printed
}

}  // namespace

namespace {

// The story state after the line `line` (without its line break) was shown.
std::string StateAfter(const std::string& storyJson, const std::string& line) {
    // Continue returns one line with its line break, and the state is taken right after the match,
    // so the story stands just behind that line. The loop stops at a choice or at the end, so the
    // line must be reachable without choosing. If it is not, the test is marked as failed and goes
    // on with an empty state.
    Ink::Story story(storyJson);
    while (story.canContinue())
        if (story.Continue() == line + "\n") return story.state().ToJson();
    ADD_FAILURE() << "the story never shows " << line;
    return {};
}

}  // namespace

// Saves one restore point per folder, made with the old story, and lets the tool compare old and
// new. Each case stops after a given line, so the position falls in a place that the new story has
// kept, changed, renamed or dropped.
TEST(KalvoSave, CompatKeepsMovesOrLosesEachRestorePointsPositionAsTheNewStoryAllows) {
    const std::string dir = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/compat/";
    const std::string oldStory = Engine::ReadFile(dir + "old.json");
    TempDataDir data;
    struct Case {
        const char* folder;
        const char* line;
        // What follows the file's path and colon in the report. It runs across a line break, so
        // the verdict and the line about playing on must come directly after each other.
        std::string said;
    };
    const Case cases[] = {
        // A line added after the position leaves it where it was.
        {"a", "Arrive one.", "keeps 'ep1.arrive' at 5\n" + data.path().string() + "/a/current.dt: plays on with \"Arrive two.\"\n"},
        // A line added before it: the stitch starts over.
        {"b", "Garage one.", "moves 'ep1.garage' at 5 to 'ep1.garage' (the content before it changed)\n" + data.path().string() +
                                 "/b/current.dt: plays on with \"A new first line.\" after the move\n"},
        // Its stitch renamed: the knot starts over.
        {"c", "Road one.", "moves 'ep2.road' at 5 to 'ep2' (the new story has no such place)\n" + data.path().string() +
                               "/c/current.dt: plays on with \"Road starts here now.\" after the move\n"},
        // Its knot gone: nowhere to go.
        {"d", "Three one.", "loses 'ep3' at 5 (the new story has no such place)\n" + data.path().string() +
                                "/d/current.dt: does not play on"},
    };
    for (const Case& c : cases) {
        // The ink state is stored as a string that itself holds JSON, not as a nested object.
        const nlohmann::json point = {{"audio", nlohmann::json::object()},
                                      {"ink", {{"state", StateAfter(oldStory, c.line)}, {"warmup", nlohmann::json::object()}}},
                                      {"outfit", nlohmann::json::object()},
                                      {"episodeName", ""}};
        fs::create_directories(data.path() / c.folder);
        FileManager::EncodeFile(data.path() / c.folder / "current.dt", point.dump(), KalvoTest::ShippedSaveKey());
    }
    const auto run = KalvoTest::RunProgram("kalvo-save", "compat " + dir + "old.json " + dir + "new.json " + data.path().string());
    // A single restore point that cannot play on, here d, is enough for status 1.
    EXPECT_EQ(run.status, 1) << run.out;
    for (const Case& c : cases)
        EXPECT_NE(run.out.find(data.path().string() + "/" + c.folder + "/current.dt: " + c.said), std::string::npos)
            << c.folder << "\n" << run.out;
    // The four points are a, kept; b and c, moved; and d, lost.
    EXPECT_NE(run.out.find("4 restore point(s): 1 play on as they are, 2 after moving, 1 do not\n"), std::string::npos) << run.out;

    // The same build on both sides keeps every position.
    fs::remove_all(data.path() / "d");
    // With the folder d removed three points remain, and a story compared with itself moves none
    // of them, so the status is 0.
    const auto same = KalvoTest::RunProgram("kalvo-save", "compat " + dir + "old.json " + dir + "old.json " + data.path().string());
    EXPECT_EQ(same.status, 0) << same.out;
    EXPECT_NE(same.out.find("3 restore point(s): 3 play on as they are, 0 after moving, 0 do not\n"), std::string::npos) << same.out;
}

TEST(KalvoSave, CompatRefusesMissingStoriesAndFolders) {
    const std::string dir = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/compat/";
    TempDataDir data;
    // In turn: one story too few, an old story that does not exist, a new story that is not JSON,
    // and a data folder that does not exist.
    for (const std::string& args : {"compat " + dir + "old.json " + data.path().string(),
                                    "compat " + dir + "nope.json " + dir + "new.json " + data.path().string(),
                                    "compat " + dir + "old.json " + dir + "README.md " + data.path().string(),
                                    "compat " + dir + "old.json " + dir + "new.json " + dir + "no-such-folder"}) {
        const auto run = KalvoTest::RunProgram("kalvo-save", args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    }
}
