/*
 * Exercises the save-file store against real files in a temporary folder. Typically a record is
 * written under one of the EType values, read back through TryRead, and the raw bytes are then
 * unpacked with the key to see what the disk holds. Three of the types belong to a story, so
 * SetStory has to come before they are used, while the user profile exists as soon as the store is
 * constructed. A restore point may land after Write has returned, so tests that look straight at
 * its bytes call Flush first.
 */
#include "game/persistence/FileManager.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/crypto/CryptoError.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/UserProfileSnapshot.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/game/persistence/ShippedSaveKey.h"

using Kalvo::Managers::FileManager;
using Kalvo::Model::UserProfileSnapshot;
using KalvoTest::ReadBytes;
using KalvoTest::TempDataDir;
using EType = FileManager::EType;

namespace {

// SaveKey gives this key while KALVO_SAVE_KEY is unset, so the tests that unpack files with it
// depend on that variable being absent from the environment.
const std::string kShippedKey = KalvoTest::ShippedSaveKey();

// Fields serves both writing and reading, and the order of its calls is the order of the keys in
// the JSON compared below.
struct SavedNote {
    std::string text;
    std::vector<std::string> list;
    void Fields(Engine::Visitor& v) { v("text", text)("list", list); }
    friend bool operator==(const SavedNote&, const SavedNote&) = default;
};

TEST(FileManager, FirstLaunchWritesTheUserProfileAtConstructionAndLaterOnesKeepIt) {
    TempDataDir dir;
    // Taken before the store exists, so it is a lower bound for the timestamps the constructor
    // writes.
    const auto before = Kalvo::Utils::DateTime::Now().ticks;
    std::string bytes;
    {
        FileManager files(dir.path());
        EXPECT_EQ(Kalvo::Managers::Manager::Files(), &files);
        // Read without a Flush: the profile is already on disk when the constructor returns.
        bytes = ReadBytes(dir / "uprof.dt");
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.size() % 16, 0u);
        UserProfileSnapshot s;
        ASSERT_TRUE(files.TryRead(EType::ProfileUser, s));
        EXPECT_EQ(s.coins, 30);
        EXPECT_EQ(s.cups, 2);
        EXPECT_EQ(s.lg, "");
        EXPECT_GE(s.lastTimeEntered, before);
        EXPECT_LT(s.lastTimeEntered - before, 60 * Kalvo::Utils::DateTime::kTicksPerSecond);
        // Both stamps must come from one clock reading; two separate readings could differ by a
        // few ticks.
        EXPECT_EQ(s.timeCupUsed, s.lastTimeEntered);
        EXPECT_EQ(s.timeRewardedAds, 0);
        EXPECT_EQ(s.timeOfferOfTheDayBought, 0);
        EXPECT_EQ(s.notificationId, 0);
        EXPECT_TRUE(s.enteredScenes.empty() && s.endedEpisodes.empty());
    }
    // Equal bytes cover the timestamps too: a rewritten profile would carry a later
    // lastTimeEntered.
    FileManager again(dir.path());
    EXPECT_EQ(ReadBytes(dir / "uprof.dt"), bytes);
}

TEST(FileManager, StoryFilesNeedAStoryAndLiveInTheLowerCasedStoryFolder) {
    TempDataDir dir;
    FileManager files(dir.path());
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory}) {
        try {
            files.GetFile(t);
            FAIL() << "no error for " << FileManager::TypeName(t);
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "SetStory must be called firs");
        }
    }
    EXPECT_THROW(files.StorySaveAvailable(), Engine::InvalidOperationError);
    try {
        files.SetStory("");
        // FAIL returns from the test, so reaching it means that no exception came.
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "the string is empty");
    }

    // The folder is created by SetStory itself, before any file is written, and only its name is
    // lower-cased: StreetHeat becomes streetheat.
    files.SetStory("StreetHeat");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "streetheat"));
    const std::string folder = dir.path().string() + "/streetheat";
    EXPECT_EQ(files.GetFile(EType::Current).FullName(), folder + "/current.dt");
    EXPECT_EQ(files.GetFile(EType::Episode).FullName(), folder + "/episode.dt");
    EXPECT_EQ(files.GetFile(EType::ProfileStory).FullName(), folder + "/sprof.dt");
    // The user profile stays in the root folder, outside the folder of the chosen story.
    EXPECT_EQ(files.GetFile(EType::ProfileUser).FullName(), dir.path().string() + "/uprof.dt");

    EXPECT_FALSE(files.StorySaveAvailable());
    SavedNote n{"x", {}};
    files.Write(n, EType::Current);
    // True straight after Write with no Flush between, so a caller need not wait for the file to
    // land.
    EXPECT_TRUE(files.StorySaveAvailable());
}

TEST(FileManager, EveryRecordReadsBackEqualAndMissingFilesAnswerFalse) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    Engine::ScopedLogCapture log;
    // Filled beforehand to show that a missing file resets the record to its defaults instead of
    // leaving the old values in it.
    SavedNote missing{"stale", {"x"}};
    EXPECT_FALSE(files.TryRead(EType::Episode, missing));
    EXPECT_EQ(missing, SavedNote{});
    EXPECT_TRUE(log.Contains("[FileManager] file not found " + files.GetFile(EType::Episode).FullName()));

    SavedNote n{"line \"one\"\n€", {"a", "", "c"}};
    files.Write(n, EType::Episode);
    SavedNote back;
    // TryRead must return the last written record even if that write has not been flushed yet.
    ASSERT_TRUE(files.TryRead(EType::Episode, back));
    EXPECT_EQ(back, n);
    EXPECT_TRUE(log.Contains("[FileManager] read file at " + files.GetFile(EType::Episode).FullName()));

    // A restore-point-sized text full of quotes, backslashes, UTF-8 and control characters.
    SavedNote big{"", {"\\"}};
    // A C++ hex escape takes in all hex digits that follow, so \xa9 has to be ended by the escaped
    // quote and \x01 by the slash. The 2000 rounds add up to about 60 kB.
    for (int i = 0; i < 2000; ++i) big.text += "{\"line\":\"" + std::to_string(i) + " \\\"q\\\" caf\xc3\xa9\"}\n\t\x01/";
    files.Write(big, EType::Episode);
    ASSERT_TRUE(files.TryRead(EType::Episode, back));
    EXPECT_EQ(back, big);
    // ReadBytes goes past the store to the disk, so the write has to have landed first.
    files.Flush();
    // An ordered_json keeps text before list, as Fields visits them; the plain json type would
    // sort the keys and put list first.
    EXPECT_EQ(FileManager::UnpackString(ReadBytes(dir / "s/episode.dt"), kShippedKey),
              nlohmann::ordered_json({{"text", big.text}, {"list", big.list}}).dump());

    SavedNote empty;
    files.Write(empty, EType::Episode);
    files.Flush();
    // Empty members are written out, not skipped.
    EXPECT_EQ(FileManager::UnpackString(ReadBytes(dir / "s/episode.dt"), kShippedKey), R"({"text":"","list":[]})");
}

TEST(FileManager, ARestorePointThatCannotLandFailsTheNextSaveOrRead) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    // A folder already holding the file's name makes the write fail on disk.
    std::filesystem::create_directories(dir.path() / "s/current.dt");  // in the way of the file
    SavedNote n{"line", {}};
    // Write reports nothing here; the error of the failed write surfaces at the next Flush, and in
    // the second round at the next TryRead. The second Write also shows that the store still
    // accepts work after an error was delivered.
    files.Write(n, EType::Current);
    EXPECT_THROW(files.Flush(), Engine::IOError);
    files.Write(n, EType::Current);
    SavedNote back;
    EXPECT_THROW(files.TryRead(EType::Current, back), Engine::IOError);
}

TEST(FileManager, CipherTextIsWholeBlocksAndOtherKeysCannotReadIt) {
    for (std::string plain : {std::string(), std::string(15, 'a'), std::string(16, 'b'), std::string(1000, 'c')}) {
        const std::string c = FileManager::PackString(plain, kShippedKey);
        // A text that fills its last block exactly gets one more: lengths 0 and 15 give 16 bytes,
        // 16 gives 32, and 1000 gives 1008.
        EXPECT_EQ(c.size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(FileManager::UnpackString(c, kShippedKey), plain);
    }
    const std::string c = FileManager::PackString(R"({"coins":30,"cups":2,"lg":"en","notificationId":4})", kShippedKey);
    EXPECT_THROW(FileManager::UnpackString(c, "00000000000000000000000000000000"), Engine::CryptoError);
    // The 50-byte text packs into 64 bytes. Cutting at 32 leaves whole blocks but loses the end of
    // the text, and cutting at 40 leaves half a block.
    EXPECT_THROW(FileManager::UnpackString(c.substr(0, 32), kShippedKey), Engine::CryptoError);
    EXPECT_THROW(FileManager::UnpackString(c.substr(0, 40), kShippedKey), Engine::CryptoError);
    EXPECT_THROW(FileManager::PackString("x", "short"), Engine::ArgumentError);
}

TEST(FileManager, TheDefaultStoryProfileIsWrittenAsItStandsOnlyWhenMissing) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    EXPECT_THROW(files.SetDefaultProfile(""), Engine::Error);
    const std::string def = "{\"icar\": {}, \"iprs\": {}}\n";  // not compact: kept as is
    {
        Engine::ScopedLogCapture log;
        files.SetDefaultProfile(def);
        EXPECT_TRUE(log.Contains("story profile created from default"));
    }
    EXPECT_TRUE(files.StoryProfileExists());
    // No Flush is needed here: the default profile is on disk when SetDefaultProfile returns.
    EXPECT_EQ(FileManager::UnpackString(ReadBytes(dir / "s/sprof.dt"), kShippedKey), def);
    const std::string bytes = ReadBytes(dir / "s/sprof.dt");
    Engine::ScopedLogCapture log;
    // The text differs from the first one, so a rewrite would show in the bytes as well as in the
    // log.
    files.SetDefaultProfile("{\"other\":1}");
    EXPECT_FALSE(log.Contains("created"));
    EXPECT_EQ(ReadBytes(dir / "s/sprof.dt"), bytes);
}

TEST(FileManager, RestartingTheEpisodeRollsCurrentBackToTheEpisodeFile) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    SavedNote progress{"progress", {}}, checkpoint{"checkpoint", {}};
    files.Write(progress, EType::Current);
    files.Write(progress, EType::Current);  // leaves a backup of the discarded progress
    {
        Engine::ScopedLogCapture log;
        files.ClearProgressToEpisode();
        EXPECT_TRUE(log.Contains("[FileManager]: not episode file, deleted current"));
    }
    EXPECT_FALSE(files.StorySaveAvailable());
    // A leftover backup would still hold the progress that was meant to be discarded.
    EXPECT_FALSE(std::filesystem::exists(dir / "s/current.dt.bak"));
    files.ClearProgressToEpisode();  // nothing to delete: still fine

    files.Write(progress, EType::Current);
    files.Write(checkpoint, EType::Episode);
    Engine::ScopedLogCapture log;
    // Neither write has been flushed, so the rollback must copy the checkpoint just written and
    // not an older state of the folder.
    files.ClearProgressToEpisode();
    EXPECT_TRUE(log.Contains("[FileManager]: episode file copied to current"));
    EXPECT_EQ(ReadBytes(dir / "s/current.dt"), ReadBytes(dir / "s/episode.dt"));
    SavedNote back;
    ASSERT_TRUE(files.TryRead(EType::Current, back));
    EXPECT_EQ(back.text, "checkpoint");
}

TEST(FileManager, RestartingTheSeasonDeletesTheStoryFilesAndKeepsTheUserProfile) {
    TempDataDir dir;
    FileManager files(dir.path());
    files.SetStory("s");
    files.ClearProgressAll();  // none of them exist
    SavedNote n{"n", {}};
    for (EType t : {EType::Current, EType::Episode, EType::ProfileStory}) {
        // Written twice so that a backup lies beside the file before everything is cleared.
        files.Write(n, t);
        files.Write(n, t);
    }
    files.ClearProgressAll();
    EXPECT_FALSE(files.StorySaveAvailable());
    EXPECT_FALSE(files.StoryProfileExists());
    EXPECT_FALSE(files.GetFile(EType::Episode).Exists());
    EXPECT_FALSE(std::filesystem::exists(dir / "s/sprof.dt.bak"));
    EXPECT_TRUE(files.GetFile(EType::ProfileUser).Exists());
}

TEST(FileManager, TheKeyComesFromTheEnvironmentWhenSetAndIsRefusedWhenNot32Bytes) {
    TempDataDir dir;
    // Sixteen characters twice, which gives the required 32 bytes. The variable must be set before
    // the store is built, because the constructor already writes a file with the key.
    const std::string other = "0123456789abcdef0123456789abcdef";
    ::setenv("KALVO_SAVE_KEY", other.c_str(), 1);
    {
        FileManager files(dir.path());
        EXPECT_NO_THROW(FileManager::UnpackString(ReadBytes(dir / "uprof.dt"), other));
    }
    ::setenv("KALVO_SAVE_KEY", "too-short", 1);
    try {
        Kalvo::Persistence::SaveKey();
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "KALVO_SAVE_KEY must be 32 bytes long");
    }
    ::unsetenv("KALVO_SAVE_KEY");
    // The environment is consulted again here: neither of the two values set above sticks.
    EXPECT_EQ(Kalvo::Persistence::SaveKey(), kShippedKey);
}

}  // namespace
