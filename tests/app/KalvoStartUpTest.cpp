// Runs the built game with broken content and data folders: every start-up failure ends it with
// status 1 and one line that says what is wrong, instead of a log line and an idle black screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/ReadFile.h"
#include "tests/app/RunProgram.h"

using KalvoTest::ProgramPath;
using KalvoTest::RunCommand;

namespace fs = std::filesystem;

namespace {

// Counts without overlap, as each search starts behind the last match: "aa" is found once in
// "aaa". The part must not be empty, or the search would never move on.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A scratch folder holding a data folder and a content folder that links to the shipped content
// file by file, so a case can replace or remove any one of them.
class Folders {
public:
    // The process id keeps test programs that run at the same time apart, and the name keeps the
    // folders of one process apart. Two live objects with the same name would share a folder, and
    // the second would wipe the first.
    explicit Folders(const std::string& name)
        : _root(fs::temp_directory_path() / ("kalvo-startup-" + std::to_string(::getpid()) + "-" + name)) {
        // A run that was killed may have left a folder under the same name, and creating a link
        // over an existing one would throw.
        fs::remove_all(_root);
        const fs::path shipped = fs::path(KALVO_SOURCE_DIR) / "content";
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string top = entry.path().filename().string();
            // These two become real folders with one link per entry, so that removing or replacing
            // an entry touches only the scratch copy. Everything else at the top level is a single
            // link, and a path inside a linked folder would reach the shipped content.
            if (top == "Resources" || top == "Scenes") {
                fs::create_directories(content() / top);
                for (const auto& file : fs::directory_iterator(entry.path()))
                    fs::create_symlink(file.path(), content() / top / file.path().filename());
            } else {
                // Repeated for each entry because the order of a directory listing is not fixed,
                // so either branch may come first.
                fs::create_directories(content());
                fs::create_symlink(entry.path(), content() / top);
            }
        }
        fs::create_directories(data());
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped content
    // stays.
    ~Folders() { fs::remove_all(_root); }

    fs::path content() const { return _root / "content"; }
    fs::path data() const { return _root / "data"; }
    fs::path shipped(const std::string& file) const { return fs::path(KALVO_SOURCE_DIR) / "content" / file; }

    // Removes the link, not the shipped file behind it.
    void Remove(const std::string& file) const { fs::remove(content() / file); }
    void Write(const std::string& file, const std::string& text) const {
        // The link has to go first: opening it for writing would follow it and empty the shipped
        // file.
        Remove(file);
        std::ofstream(content() / file, std::ios::binary) << text;
    }
    // Runs kalvo headless on these folders with no frame limit: it has to end by itself.
    KalvoTest::ProgramRun Run(const std::string& prefix = "") const {
        // The two variables are cleared so that the tester's own environment cannot replace the
        // key or the content under test. The prefix comes before timeout and may therefore be a
        // command that takes the rest as its arguments. A game that hangs is stopped after 60
        // seconds with a status other than 1, which fails the check.
        return RunCommand("env -u KALVO_SAVE_KEY -u KALVO_CONTENT_DIR " + prefix + " timeout 60 " + ProgramPath("kalvo") +
                          " --headless --data-dir " + data().string() + " --content-dir " + content().string());
    }

private:
    fs::path _root;
};

// Exactly one match is asked for, so a message that is both logged and printed fails just as a
// missing one does. The line may be only a part of what is printed.
void ExpectOneClearLine(const KalvoTest::ProgramRun& run, const std::string& line, const char* what) {
    EXPECT_EQ(run.status, 1) << what << "\n" << run.out;
    EXPECT_EQ(Occurrences(run.out, line), 1u) << what << ": expected once: " << line << "\n" << run.out;
}

TEST(KalvoStartUp, EveryBrokenContentOrDataFileEndsTheGameWithOneClearLine) {
    struct Case {
        const char* what;
        // Damages the fresh folders before the game starts; it gets them as const because only the
        // files on disk change.
        std::function<void(const Folders&)> breakIt;
        std::string line;
    };
    // Keeps the shipped configuration up to its saveKey and closes the object right after a short
    // one, so the file stays valid JSON and only the length of the key is wrong.
    const std::string shortKey = [] {
        std::string config = Engine::ReadFile(fs::path(KALVO_SOURCE_DIR) / "content/Resources/app-config.json");
        const auto at = config.find("\"saveKey\"");
        return config.substr(0, at) + "\"saveKey\": \"short\"\n}\n";
    }();
    const Case cases[] = {
        {"the user profile's path is a folder", [](const Folders& f) { fs::create_directory(f.data() / "uprof.dt"); },
         "uprof.dt: Is a directory"},
        {"no app configuration", [](const Folders& f) { f.Remove("Resources/app-config.json"); },
         "kalvo: cannot start: can't find SO in Resources"},
        {"a malformed app configuration", [](const Folders& f) { f.Write("Resources/app-config.json", "{ \"_cdn\": "); },
         "kalvo: cannot start: resource 'app-config'"},
        {"a short save key", [&](const Folders& f) { f.Write("Resources/app-config.json", shortKey); },
         "kalvo: cannot start: the configured saveKey must be 32 bytes long"},
        {"no localization provider", [](const Folders& f) { f.Remove("Resources/localization-provider.json"); },
         "kalvo: cannot start: can't find SO in Resources 'localization-provider'"},
        {"a malformed localization provider",
         [](const Folders& f) { f.Write("Resources/localization-provider.json", "[1,"); },
         "kalvo: cannot start: resource 'localization-provider'"},
        {"no localization table", [](const Folders& f) { f.Remove("Resources/localization-table.csv"); },
         "kalvo: cannot start: can't find localization table 'localization-table.csv' in Resources"},
        {"a stray quote in the localization table",
         [](const Folders& f) {
             std::string table = Engine::ReadFile(f.shipped("Resources/localization-table.csv"));
             // The row must stand in the shipped table exactly like this; otherwise find returns
             // npos and replace throws.
             const std::string row = "LANG_NAME_EN,English,English";
             // The added quote opens a cell that is not closed, so the parser runs on to the end
             // of the table. The error must still name the row and line where the cell began.
             table.replace(table.find(row), row.size(), "LANG_NAME_EN,\"English,English");
             f.Write("Resources/localization-table.csv", table);
         },
         "kalvo: cannot start: localization table 'localization-table.csv': unterminated quoted cell in row 3 (line 4)"},
        {"no catalog", [](const Folders& f) { f.Remove("catalog.json"); }, "kalvo: cannot start: no content catalog at "},
        {"a malformed catalog", [](const Folders& f) { f.Write("catalog.json", "{\"entries\": ["); },
         "kalvo: cannot start: catalog "},
        {"no start scene", [](const Folders& f) { f.Remove("Scenes/Start.scene"); }, "kalvo: cannot start: "},
    };
    for (const auto& c : cases) {
        // New folders for each case, removed at the end of the pass, so no damage carries over to
        // the next one.
        Folders folders("case");
        c.breakIt(folders);
        ExpectOneClearLine(folders.Run(), c.line, c.what);
    }
    // Here the content folder itself is missing, so the path is given directly and only the data
    // folder is used.
    Folders folders("missing");
    const auto run = KalvoTest::RunProgram("kalvo", "--headless --content-dir /nonexistent --data-dir " + folders.data().string());
    ExpectOneClearLine(run, "kalvo: no content folder at /nonexistent", "no content folder");
}

TEST(KalvoStartUp, InTheWindowAFailureIsShownOnItsScreenThenTheGameEndsWithStatusOne) {
    Folders folders("window");
    folders.Remove("catalog.json");
    // Without a display SDL's dummy driver stands in; the screen then ends after its few seconds.
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, just like an unset one. With a display the real driver is
    // used.
    const std::string driver = display && *display ? "" : "SDL_VIDEODRIVER=dummy ";
    const auto run = RunCommand("env -u KALVO_SAVE_KEY -u KALVO_CONTENT_DIR " + driver + "KALVO_SOFTWARE_RENDER=1 timeout 60 " +
                                ProgramPath("kalvo") + " --data-dir " + folders.data().string() + " --content-dir " +
                                folders.content().string());
    // A machine that cannot open any window says nothing about the failure screen, so the test is
    // skipped rather than failed.
    if (run.out.find("cannot open the window") != std::string::npos) GTEST_SKIP() << run.out;
    ExpectOneClearLine(run, "kalvo: cannot start: no content catalog at ", "window");
}

// A read-only and a full data folder need mounts, made in a user namespace of their own.
TEST(KalvoStartUp, AReadOnlyOrFullDataFolderEndsTheGameWithOneClearLine) {
    // Tries the same unshare options with a command that does nothing; many containers and some
    // systems forbid them.
    if (RunCommand("unshare -rm true").status != 0) GTEST_SKIP() << "no user namespaces here to mount a test folder in";
    struct Case {
        const char* what;
        std::string mount;
        const char* reason;
    };
    // Both cases can share these folders: a mount is visible only in the namespace of its own run
    // and goes away with it, which leaves the data folder as it was.
    Folders folders("mounts");
    const std::string data = folders.data().string();
    // Filling the small tmpfs ends with cat failing for lack of space, which is the aim; the "||
    // true" keeps that failure from stopping the chain before the game starts.
    const Case cases[] = {
        {"read-only", "mount --bind -o ro " + data + " " + data, "Read-only file system"},
        {"full", "mount -t tmpfs -o size=64k tmpfs " + data + " && (cat /dev/zero > " + data + "/filler 2>/dev/null || true)",
         "No space left on device"},
    };
    for (const auto& c : cases) {
        // Run puts the timeout command behind this prefix, so sh gets "timeout" as $0 and the rest
        // as $@. Mounting first and then running exec with both starts the game inside the
        // namespace, and its status comes back unchanged.
        const auto run = folders.Run("unshare -rm sh -c '" + c.mount + " && exec \"$0\" \"$@\"'");
        ExpectOneClearLine(run, c.reason, c.what);
        // The system's reason alone could come from another program in the chain, such as mount,
        // so the game's own opening words are checked as well.
        EXPECT_NE(run.out.find("kalvo: cannot start: "), std::string::npos) << c.what << "\n" << run.out;
    }
}

}  // namespace
