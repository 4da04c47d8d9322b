// The one file writer: a whole new file or the old one, never a device, a FIFO or a link
// replaced, never a temporary file left behind.
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "tests/engine/loop/EngineTest.h"

using Engine::AtomicFile;
using Engine::ReadFile;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public EngineTesting::EngineTest {
protected:
    // Writes through the code under test, without a backup, and returns the path for later checks.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir() / name;
        AtomicFile::Write(p, bytes);
        return p;
    }
    // Temporary files of any write in the folder.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndKeepsThePreviousOneAsTheBackupWhenAsked) {
    const fs::path file = Write("uprof.dt", "first");
    AtomicFile::Write(file, "second");
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(file)));
    // With the flag set, the backup is the content replaced just now, "second", not the oldest
    // one.
    AtomicFile::Write(file, "third", true);
    EXPECT_EQ(ReadFile(file), "third");
    EXPECT_EQ(ReadFile(AtomicFile::BackupPath(file)), "second");
    EXPECT_TRUE(Leftovers().empty());
    // A missing parent folder is an error; it is not created on the way.
    EXPECT_THROW(AtomicFile::Write(dir() / "no" / "folder.dt", "x"), Engine::IOError);
}

TEST_F(AtomicFileTest, RefusesATargetThatIsNotARegularFileAndLeavesItAsItIs) {
    const fs::path victim = Write("victim", "system file");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    // Each entry puts something other than a regular file at the target path. The link points to
    // the victim, so a write that followed it would change the victim's content.
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"link", [&](const fs::path& p) { fs::create_symlink(victim, p); }, fs::file_type::symlink},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir() / c.name;
        c.make(target);
        // Both modes are tried on the same target, because keeping a backup must not move the odd
        // target aside before the refusal.
        for (bool keepBackup : {false, true}) {
            try {
                AtomicFile::Write(target, "ours", keepBackup);
                ADD_FAILURE() << "written";
            } catch (const Engine::IOError& e) {
                EXPECT_NE(std::string(e.what()).find("cannot replace " + target.string() + ": "), std::string::npos)
                    << e.what();
            }
        }
        // symlink_status looks at the link itself; plain status would follow it and report the
        // regular file behind it.
        EXPECT_EQ(fs::symlink_status(target).type(), c.type);
        EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(target)));
    }
    EXPECT_EQ(ReadFile(victim), "system file");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, AFailureWhileKeepingTheBackupLeavesTheFileAndNoTemporaryFile) {
    const fs::path file = Write("current.dt", "old");
    // A folder that is not empty sits at the backup path, so the old file cannot be put there and
    // the write fails at that step.
    fs::create_directories(AtomicFile::BackupPath(file) / "in-the-way");
    EXPECT_THROW(AtomicFile::Write(file, "new", true), Engine::IOError);
    // The old content is still in place: the new one must not go in once its backup has failed.
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, ALinkPlantedAtTheTemporaryPathIsNotFollowed) {
    const fs::path victim = Write("victim", "system file");
    const fs::path file = dir() / "sprof.dt";
    // The link sits at the very path the writer uses for its temporary file. Opening it in the
    // ordinary way would write through to the victim.
    fs::create_symlink(victim, AtomicFile::TempPath(file));
    AtomicFile::Write(file, "ours");
    // The write still succeeds in spite of the link in its way, and the victim keeps its content.
    EXPECT_EQ(ReadFile(file), "ours");
    EXPECT_EQ(ReadFile(victim), "system file");
}

}  // namespace
