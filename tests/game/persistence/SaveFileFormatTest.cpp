// Reference files made by the openssl command line (tools/save-vectors): Kalvo reads them and
// writes the same bytes.
#include <gtest/gtest.h>

#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/StoryProfileSnapshot.h"
#include "game/persistence/UserProfileSnapshot.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/game/persistence/ShippedSaveKey.h"
#include "tests/support/RestorePoint.h"

using Kalvo::Managers::FileManager;
using Kalvo::Utils::SHash;
using KalvoTest::ReadBytes;
using KalvoTest::Vector;

namespace {

// The key comes from a function-local static that is built on first use, so this initialiser
// doesn't depend on the order in which translation units start up.
const std::string kKey = KalvoTest::ShippedSaveKey();

// The record starts value-initialised, so keys absent from the text keep their defaults. Comparing
// the result with the input checks key order, spacing and number format as well as values.
template <class T>
std::string Reserialized(const std::string& json) {
    T record{};
    Engine::FromJson(json, record);
    return Engine::ToJson(record);
}

TEST(SaveFileFormat, ReferenceFilesDecipherToTheirTextAndEncipherToTheSameBytes) {
    for (const char* name : {"uprof", "sprof", "current", "empty", "block16"}) {
        SCOPED_TRACE(name);
        const std::string json = ReadBytes(Vector(std::string(name) + ".json"));
        const std::string cipher = ReadBytes(Vector(std::string(name) + ".dt"));
        // ReadBytes answers an empty string for a file it can't read, so a missing vector stops
        // here.
        ASSERT_FALSE(cipher.empty());
        EXPECT_EQ(FileManager::UnpackString(cipher, kKey), json);
        // This can hold only if packing is deterministic: the same text and key must give the same
        // bytes on each run.
        EXPECT_EQ(FileManager::PackString(json, kKey), cipher);
    }
}

TEST(SaveFileFormat, KnownRecordsReadFromReferenceTextsWriteTheSameText) {
    const std::string uprof = ReadBytes(Vector("uprof.json"));
    EXPECT_EQ(Reserialized<Kalvo::Model::UserProfileSnapshot>(uprof), uprof);
    const std::string sprof = ReadBytes(Vector("sprof.json"));
    EXPECT_EQ(Reserialized<Kalvo::Model::StoryProfileSnapshot>(sprof), sprof);
    const std::string current = ReadBytes(Vector("current.json"));
    EXPECT_EQ(Reserialized<KalvoTest::RestorePoint>(current), current);

    Kalvo::Model::UserProfileSnapshot u;
    Engine::FromJson(uprof, u);
    // This value is above 2^53, so reading it through a double would round away its last digits.
    EXPECT_EQ(u.lastTimeEntered, 639012345678901234);
    EXPECT_EQ(u.enteredScenes.at(1), "café_scene");
    KalvoTest::RestorePoint rp;
    Engine::FromJson(current, rp);
    EXPECT_EQ(rp.audio.amb.at(0).time, 3.0f);
    // The ink state is JSON text held inside a string, so its escaped quotes must be undone on
    // reading. The first ten characters are enough to show that.
    EXPECT_EQ(rp.ink.state.substr(0, 10), R"({"flows":{)");
}

TEST(SaveFileFormat, TheStoreWritesReferenceBytesForAKnownRecord) {
    KalvoTest::TempDataDir dir;
    FileManager files(dir.path());
    Kalvo::Model::UserProfileSnapshot u;
    Engine::FromJson(ReadBytes(Vector("uprof.json")), u);
    files.Write(u, FileManager::EType::ProfileUser);
    EXPECT_EQ(ReadBytes(dir / "uprof.dt"), ReadBytes(Vector("uprof.dt")));
    files.SetStory("street");
    // WriteBytes creates no folders and TempDataDir makes only the root, so the story has to be
    // set before this file can be placed.
    KalvoTest::WriteBytes(dir / "street/current.dt", ReadBytes(Vector("current.dt")));
    KalvoTest::RestorePoint rp;
    ASSERT_TRUE(files.TryRead(FileManager::EType::Current, rp));
    EXPECT_EQ(rp.outfit.states.at(0)._selectors.at(1).spriteHash, SHash("body_01"));
    files.Write(rp, FileManager::EType::Current);
    EXPECT_EQ(ReadBytes(dir / "street/current.dt"), ReadBytes(Vector("current.dt")));
}

TEST(SaveFileFormat, MissingValuesAreWrittenEmptyAndUnknownKeysAreIgnored) {
    KalvoTest::RestorePoint rp;
    // A default record still writes its whole structure: empty strings and empty lists appear in
    // place of missing keys.
    EXPECT_EQ(Engine::ToJson(rp),
              R"({"audio":{"mus":[],"amb":[]},"ink":{"state":"","warmup":{"scn":{"text":"","tags":[]},)"
              R"("tl":{"text":"","tags":[]},"anim":{"text":"","tags":[]},"ero":{"text":"","tags":[]}}},)"
              R"("outfit":{"states":[]},"episodeName":""})");
    Kalvo::Model::UserProfileSnapshot u;
    // The unknown key holds a nested object and sits between two known ones, so the reader must
    // skip it whole to reach coins.
    Engine::FromJson(R"({"cups":4,"future":{"x":[1]},"coins":9})", u);
    EXPECT_EQ(u.coins, 9);
    EXPECT_EQ(u.cups, 4);
    EXPECT_EQ(u.lg, "");
}

}  // namespace
