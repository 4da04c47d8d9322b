// A writer process killed at random moments never leaves a save that does not read, and what it
// had finished writing is never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/core/ReadFile.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "tests/game/persistence/TempDataDir.h"

using Kalvo::Managers::FileManager;
using EType = FileManager::EType;
namespace fs = std::filesystem;

namespace {

#ifdef __SANITIZE_ADDRESS__
// Forking and killing a sanitized process costs ~10 ms: fewer rounds there, where memory errors
// are the point; the plain build does the full count.
constexpr int kRounds = 60;
#else
constexpr int kRounds = 200;
#endif

struct Progress {
    std::int64_t step = 0;
    std::string payload;  // a restore point's bulk (a few kilobytes)
    void Fields(Engine::Visitor& v) { v("step", step)("payload", payload); }
};

// Never returns: writes ever higher steps to both files and reports each finished one.
[[noreturn]] void Writer(const fs::path& dir, std::int64_t from, int reportFd) {
    FileManager files(dir);
    files.SetStory("crash");
    Progress p{from, std::string(8'000, 'x')};
    for (;;) {
        ++p.step;
        files.Write(p, EType::Current);
        files.Write(p, EType::ProfileStory);
        files.Flush();  // the restore point lands on the store's writer thread; reported once it has
        if (::write(reportFd, &p.step, sizeof p.step) != sizeof p.step) ::_exit(3);
    }
}

// Deciphers and parses the file the way the store reads it; throws when it does not read.
std::int64_t StepIn(const fs::path& file, const std::string& key) {
    const nlohmann::json root = Engine::ParseJsonObject(FileManager::UnpackString(Engine::ReadFile(file), key));
    Engine::JsonReader reader(root);
    Progress p;
    p.Fields(reader);
    return p.step;
}

TEST(SaveCrash, AWriterKilledAtRandomMomentsLeavesEverySaveReadable) {
    KalvoTest::TempDataDir dir;
    const std::string key = Kalvo::Persistence::SaveKey();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> pause(0, 1500);  // microseconds before the kill
    std::int64_t finished = 0;  // last step a writer reported done
    int kills = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Writer(dir.path(), finished, fds[1]);
        }
        ::close(fds[1]);
        // Kill it in the middle of its writing, not while it is starting up.
        std::int64_t step;
        if (::read(fds[0], &step, sizeof step) == sizeof step) finished = step;
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++kills;
        while (::read(fds[0], &step, sizeof step) == sizeof step) finished = step;
        ::close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path uprof = dir / "uprof.dt";
        if (fs::exists(uprof)) {
            ASSERT_NO_THROW(FileManager::DecodeFile(uprof, key));
        }
        for (const char* name : {"current.dt", "sprof.dt"}) {
            const fs::path f = dir / "crash" / name;
            if (finished > 0) {
                ASSERT_TRUE(fs::exists(f)) << name;
            }
            if (!fs::exists(f)) continue;
            std::int64_t onDisk = 0;
            ASSERT_NO_THROW(onDisk = StepIn(f, key)) << name;
            EXPECT_GE(onDisk, finished) << name;  // a finished write is never undone
            const fs::path bak = f.string() + ".bak";
            if (fs::exists(bak)) {
                ASSERT_NO_THROW(StepIn(bak, key)) << name << ".bak";
            }
        }
    }
    EXPECT_GT(kills, kRounds * 9 / 10);
    EXPECT_GT(finished, 0);
    std::printf("%d kills, %lld finished steps, %.2f s\n", kills, static_cast<long long>(finished),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace
