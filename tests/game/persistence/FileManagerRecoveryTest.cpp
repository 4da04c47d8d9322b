// Damaged or half-written save files never block the game and never cost a readable file.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveKeyError.h"
#include "game/persistence/UserProfileSnapshot.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/game/persistence/ShippedSaveKey.h"

using Kalvo::Managers::FileManager;
using Kalvo::Model::UserProfileSnapshot;
using KalvoTest::ReadBytes;
using KalvoTest::TempDataDir;
using KalvoTest::WriteBytes;
using EType = FileManager::EType;
namespace fs = std::filesystem;

namespace {

// The smallest record a save file can be read into: one field, stored under the key "text".
struct Note {
    std::string text;
    void Fields(Engine::Visitor& v) { v("text", text); }
};

// Lists the damaged copies kept beside a save file, not those in subfolders. The name must be
// followed directly by ".damaged-", so asking for "uprof.dt" does not count the copies of
// "uprof.dt.bak".
std::vector<fs::path> SetAside(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(name + ".damaged-")) out.push_back(e.path());
    return out;
}

UserProfileSnapshot Coins(int n) {
    UserProfileSnapshot s;
    s.coins = n;
    return s;
}

// Every file under a folder, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // Paths are relative and the map is sorted, so two snapshots are equal exactly when no file
    // was added, removed, renamed or changed.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = ReadBytes(e.path());
    return out;
}

TEST(FileManagerRecovery, EachWriteKeepsThePreviousFileAsABackupAndLeavesNoTemporaryFile) {
    TempDataDir dir;
    FileManager files(dir.path());
    // Construction already writes a first-launch profile, which is why uprof.dt can be read before
    // any Write.
    const std::string first = ReadBytes(dir / "uprof.dt");
    auto s = Coins(100);
    files.Write(s, EType::ProfileUser);
    EXPECT_EQ(ReadBytes(dir / "uprof.dt.bak"), first);
    const std::string second = ReadBytes(dir / "uprof.dt");
    s.coins = 200;
    files.Write(s, EType::ProfileUser);
    EXPECT_EQ(ReadBytes(dir / "uprof.dt.bak"), second);
    EXPECT_FALSE(fs::exists(dir / "uprof.dt.tmp"));
    EXPECT_FALSE(fs::exists(dir / "uprof.dt.bak.tmp"));
}

// Damage of several kinds: bytes that do not decipher, a truncated file, a text that is not JSON.
std::vector<std::pair<std::string, std::string>> Damages(const std::string& good) {
    // The last two kinds are packed with the real key, so they decipher and fail only when the
    // text is parsed or its shape is checked. The truncated one needs a good file of at least 16
    // bytes, as the subtraction would otherwise wrap and cut nothing.
    const std::string key = KalvoTest::ShippedSaveKey();
    return {{"garbage", "not a save file at all"},
            {"truncated", good.substr(0, good.size() - 16)},
            {"empty", ""},
            {"not JSON", FileManager::PackString("{\"coins\":", key)},
            {"not an object", FileManager::PackString("[1,2]", key)}};
}

TEST(FileManagerRecovery, ADamagedUserProfileIsKeptAsideAndItsBackupIsUsed) {
    TempDataDir dir;
    FileManager files(dir.path());
    auto s = Coins(77);
    files.Write(s, EType::ProfileUser);  // the backup now holds the first-launch profile
    s.coins = 88;
    files.Write(s, EType::ProfileUser);  // and now the 77-coin profile
    for (auto& [kind, bytes] : Damages(ReadBytes(dir / "uprof.dt"))) {
        SCOPED_TRACE(kind);
        TempDataDir sub;
        // Each kind of damage gets its own folder holding the 77-coin backup and the damaged file,
        // so what one round sets aside cannot be counted in the next.
        fs::copy_file(dir / "uprof.dt.bak", sub / "uprof.dt.bak");
        WriteBytes(sub / "uprof.dt", bytes);
        FileManager other(sub.path());  // the file exists, so construction leaves it alone
        Engine::ScopedLogCapture log;
        UserProfileSnapshot back;
        ASSERT_TRUE(other.TryRead(EType::ProfileUser, back));
        // 77 can only come from the backup, since the file that was damaged held 88.
        EXPECT_EQ(back.coins, 77);
        EXPECT_TRUE(log.Contains("damaged save file " + (sub / "uprof.dt").string()));
        auto aside = SetAside(sub.path(), "uprof.dt");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        // Reading also repairs: the backup's bytes now stand in uprof.dt.
        EXPECT_EQ(ReadBytes(sub / "uprof.dt"), ReadBytes(sub / "uprof.dt.bak"));
    }
}

TEST(FileManagerRecovery, ADamagedUserProfileWithoutABackupStartsAFreshProfile) {
    TempDataDir dir;
    // Both files are written before the FileManager exists, so construction finds a profile and
    // does not write its own.
    WriteBytes(dir / "uprof.dt", "damaged!");
    WriteBytes(dir / "uprof.dt.bak", "damaged too");
    FileManager files(dir.path());
    Engine::ScopedLogCapture log;
    UserProfileSnapshot back;
    ASSERT_TRUE(files.TryRead(EType::ProfileUser, back));
    // 30 coins and 2 cups are the values of a fresh profile; a default snapshot that nobody filled
    // would not prove the replacement.
    EXPECT_EQ(back.coins, 30);
    EXPECT_EQ(back.cups, 2);
    EXPECT_TRUE(log.Contains("replaced by a fresh profile"));
    EXPECT_EQ(SetAside(dir.path(), "uprof.dt").size(), 1u);
    // The backup is set aside as well, so neither damaged file is lost to the fresh one.
    EXPECT_EQ(SetAside(dir.path(), "uprof.dt.bak").size(), 1u);
    UserProfileSnapshot again;
    ASSERT_TRUE(files.TryRead(EType::ProfileUser, again));  // the fresh file reads normally
    EXPECT_EQ(again.coins, 30);
}

TEST(FileManagerRecovery, DamagedStoryFilesFallBackToTheDefaultProfileOrToNoRestorePoint) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    files.SetDefaultProfile(R"({"text":"default"})");
    WriteBytes(dir / "s/sprof.dt", "xxxxxxxxxxxxxxxx");
    WriteBytes(dir / "s/current.dt", "yyyyyyyyyyyyyyyy");
    Engine::ScopedLogCapture log;
    Note n;
    ASSERT_TRUE(files.TryRead(EType::ProfileStory, n));
    EXPECT_EQ(n.text, "default");
    // A restore point has no default to fall back to, so the read returns false, where the story
    // profile above still succeeds.
    EXPECT_FALSE(files.TryRead(EType::Current, n));
    EXPECT_TRUE(log.Contains("damaged save file " + (dir / "s/current.dt").string()));
    EXPECT_EQ(SetAside(dir / "s", "current.dt").size(), 1u);
    EXPECT_FALSE(files.StorySaveAvailable());
}

TEST(FileManagerRecovery, WritingOverADamagedFileKeepsTheLastGoodBackup) {
    const std::string key = KalvoTest::ShippedSaveKey();
    // Damage that the last block shows, and damage in the middle that it does not.
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"no valid padding", [](std::string& bytes) { bytes = std::string(48, 'z'); }},
        {"a byte in the middle", [](std::string& bytes) { bytes[40] ^= 0x5A; }},
    };
    for (const auto& [kind, damage] : damages) {
        SCOPED_TRACE(kind);
        TempDataDir dir;
        FileManager files(dir.path());
        auto s = Coins(5);
        // The scene ids make the profile longer, so that byte 40 exists and lies in the middle of
        // the file rather than at its end.
        s.enteredScenes = {"onboarding_appstart", "onboarding_hub", "chapter_one", "chapter_two"};
        files.Write(s, EType::ProfileUser);
        // The first write moved the first-launch profile into the backup; this is the copy that
        // must survive.
        const std::string goodBackup = ReadBytes(dir / "uprof.dt.bak");
        std::string bytes = ReadBytes(dir / "uprof.dt");
        damage(bytes);
        WriteBytes(dir / "uprof.dt", bytes);
        // Makes sure the damage really stops the file from decoding; otherwise the write below
        // would rightly back it up and the test would prove nothing.
        ASSERT_ANY_THROW(FileManager::DecodeFile(dir / "uprof.dt", key));
        s.coins = 6;
        files.Write(s, EType::ProfileUser);
        // The write replaced the damaged file without first copying it over the good backup, which
        // is the step it takes when the old file decodes.
        EXPECT_EQ(ReadBytes(dir / "uprof.dt.bak"), goodBackup);
        UserProfileSnapshot back;
        ASSERT_TRUE(files.TryRead(EType::ProfileUser, back));
        EXPECT_EQ(back.coins, 6);
    }
}

TEST(FileManagerRecovery, AFailedWriteLeavesTheFileAsItWasAndNoTemporaryFiles) {
    TempDataDir dir;
    FileManager files(dir.path());
    const std::string before = ReadBytes(dir / "uprof.dt");
    // A directory that is not empty stands under the backup's name, so no file can take its place.
    fs::create_directories(dir / "uprof.dt.bak" / "in-the-way");  // keeping the backup fails
    auto s = Coins(9);
    // The backup is made before the new profile lands, so when it fails the 9 coins never reach
    // uprof.dt, and both temporary files are gone after the throw.
    EXPECT_THROW(files.Write(s, EType::ProfileUser), Engine::IOError);
    EXPECT_EQ(ReadBytes(dir / "uprof.dt"), before);
    EXPECT_FALSE(fs::exists(dir / "uprof.dt.tmp"));
    EXPECT_FALSE(fs::exists(dir / "uprof.dt.bak.tmp"));
}

TEST(FileManagerRecovery, AWrongKeyRenamesAndReplacesNothingAndSaysWhereTheKeyCameFrom) {
    KalvoTest::ScopedSaveKey restore;
    const char* other = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* writtenWith;  // KALVO_SAVE_KEY when the files were written; null: the configured key
        const char* readWith;
        const char* source;
    };
    // The mismatch is tried in both directions. The source is where the reading key comes from, as
    // the error has to name the key in use and not the one the files were written with.
    for (const Case c : {Case{nullptr, other, "KALVO_SAVE_KEY"},
                         Case{other, nullptr, "the configured saveKey"}}) {
        SCOPED_TRACE(c.source);
        TempDataDir dir;
        // The key is set before the FileManager is built, and the inner block ends the writer
        // before the files are compared.
        KalvoTest::ScopedSaveKey::Set(c.writtenWith);
        {
            FileManager files(dir.path());
            files.SetStory("s");
            // Two rounds leave 41 coins in each file and 40 in its backup, so both kinds of save
            // have a backup that a wrong key could harm.
            for (int coins : {40, 41}) {
                auto s = Coins(coins);
                files.Write(s, EType::ProfileUser);
                files.Write(s, EType::Current);
                files.Flush();  // two landed writes leave a backup; a waiting one is replaced instead
            }
        }
        // Taken before the second FileManager is built, so the comparison at the end covers its
        // construction as well as its reads.
        const auto before = Contents(dir.path());
        ASSERT_TRUE(before.contains("uprof.dt.bak") && before.contains("s/current.dt.bak"));
        KalvoTest::ScopedSaveKey::Set(c.readWith);
        FileManager files(dir.path());
        files.SetStory("s");
        for (EType t : {EType::ProfileUser, EType::Current}) {
            UserProfileSnapshot back;
            try {
                // Any normal return is a failure here, true or false: a wrong key must not pass
                // for a damaged file or a missing one.
                files.TryRead(t, back);
                ADD_FAILURE() << "read " << FileManager::TypeName(t);
            } catch (const Kalvo::Persistence::SaveKeyError& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("the save key from ") + c.source), std::string::npos)
                    << e.what();
            }
        }
        // No ".damaged-" copy, no fresh profile and no restored backup: with the right key the
        // files still read.
        EXPECT_EQ(Contents(dir.path()), before);
    }
}

TEST(FileManagerRecovery, ATextThatIsNotUtf8IsSavedSoThatTheFileStillReads) {
    TempDataDir dir;
    FileManager files(dir.path());
    auto s = Coins(50);
    // The byte FF cannot occur in UTF-8, so this id cannot be stored as it is.
    s.enteredScenes = {"intro", "chapter\xFF"};  // a scene id from content
    files.Write(s, EType::ProfileUser);
    UserProfileSnapshot back;
    ASSERT_TRUE(files.TryRead(EType::ProfileUser, back));
    EXPECT_EQ(back.coins, 50);
    // The bad byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD. The
    // id is changed for good, but the rest of the profile is kept.
    EXPECT_EQ(back.enteredScenes, (std::vector<std::string>{"intro", "chapter\xEF\xBF\xBD"}));
    EXPECT_TRUE(SetAside(dir.path(), "uprof.dt").empty());
}

TEST(FileManagerRecovery, AHandEditedFileWithValuesItsFieldsCannotHoldStillReads) {
    TempDataDir dir;
    FileManager files(dir.path());
    // The text is proper JSON with values that do not fit: a word for a number, 1e400 beyond the
    // range of a double, and 1.5 for a whole number. 2147483648 is one more than a 32-bit int
    // holds, yet it fits timeCupUsed.
    files.WriteText(R"({"coins":"abc","cups":3,"lg":"en","lastTimeEntered":1e400,"notificationId":1.5,)"
                    R"("timeCupUsed":2147483648})",
                    EType::ProfileUser);
    Engine::ScopedLogCapture log;
    UserProfileSnapshot back;
    ASSERT_TRUE(files.TryRead(EType::ProfileUser, back));
    EXPECT_EQ(back.cups, 3);
    EXPECT_EQ(back.lg, "en");
    EXPECT_EQ(back.timeCupUsed, 2147483648);
    // A value that does not fit leaves its field at 0 and the others untouched; coins is not the
    // 30 of a fresh profile, so nothing was replaced.
    EXPECT_EQ(back.coins, 0);
    EXPECT_EQ(back.lastTimeEntered, 0);
    EXPECT_EQ(back.notificationId, 0);
    for (const char* said : {"\"coins\" holds \"abc\"", "\"lastTimeEntered\" holds a number beyond",
                             "\"notificationId\" holds 1.5"})
        EXPECT_TRUE(log.Contains(said)) << said;
    // Misfit values are reported in the log by field, but they do not make the file count as
    // damaged.
    EXPECT_TRUE(SetAside(dir.path(), "uprof.dt").empty());
}

}  // namespace
