// Runs the built game's live preview on an ink source, edits the source while it plays and reads
// what the preview logged.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/app/RunProgram.h"
#include "tests/game/persistence/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Saves the source whole, as an editor does, so the preview never reads half of it.
void Save(const fs::path& file, const std::string& text) {
    const fs::path part = file.string() + ".part";
    std::ofstream(part) << text;
    fs::rename(part, file);
}

// The game in the background, its output in a file.
class Background {
public:
    Background(const std::vector<std::string>& args, const fs::path& log) {
        _pid = fork();
        if (_pid == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Background() {
        if (_pid > 0) Stop();
    }
    // Ends it as a closed terminal does; its exit status.
    int Stop() {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = -1;
};

// Waits until the log holds `text` after `from`; a minute at most, so a hang fails the test.
std::size_t WaitFor(const fs::path& log, const std::string& text, std::size_t from = 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const std::string now = ReadAll(log);
        if (const auto at = now.find(text, from); at != std::string::npos) return at;
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "never logged: " << text << "\n" << now.substr(from);
            return std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

const char* kStory = R"(VAR storyname = "watchtest"
VAR episodename = ""
-> ep1
=== ep1 ===
~ episodename = "EPISODE_1"
>>> loadscene docks_night
The first line. #narrator
The second line. #narrator
-> END
)";

}  // namespace

// The loaded scene saved the restore point in "ep1"; the player waits on the first line.
TEST(KalvoWatch, ReloadsEachSavedBuildWhereItsPlaceStillIsAndShowsCompilerErrorsMeanwhile) {
    KalvoTest::TempDataDir dir;
    const fs::path source = dir.path() / "watchtest.ink", log = dir.path() / "log.txt";
    std::ofstream(source) << kStory;
    Background game({KalvoTest::ProgramPath("kalvo"), "--story", source.string(), "--watch", "--headless", "--data-dir",
                     (dir.path() / "data").string()},
                    log);
    std::size_t at = WaitFor(log, "The first line.");
    ASSERT_NE(at, std::string::npos);

    // The content before the place is the same: it plays on there, with the new first line.
    std::string story = kStory;
    story.replace(story.find("The first line."), 15, "A changed line.");
    Save(source, story);
    at = WaitFor(log, "A changed line.", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(ReadAll(log).find(" moves to "), std::string::npos) << ReadAll(log);

    // A mistake: the compiler's error, and the play goes on.
    Save(source, story + "-> nowhere_at_all\n");
    at = WaitFor(log, "Divert target not found: '-> nowhere_at_all'", at);
    ASSERT_NE(at, std::string::npos);

    // A line added before the place: it moves to the start of its knot.
    story.replace(story.find(">>> loadscene"), 0, "Before the docks. #narrator\n");
    Save(source, story);
    at = WaitFor(log, "preview: 'ep1' at ", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(ReadAll(log).find("moves to 'ep1' (the content before it changed)", at), std::string::npos) << ReadAll(log);
    EXPECT_NE(WaitFor(log, "Before the docks.", at), std::string::npos);
    EXPECT_EQ(game.Stop(), 0) << ReadAll(log);
}

TEST(KalvoWatch, WatchesInkSourcesOnly) {
    const auto run = KalvoTest::RunProgram("kalvo", "--story story.json --watch");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("--watch plays an ink source: --story STORY.ink"), std::string::npos) << run.out;
}
