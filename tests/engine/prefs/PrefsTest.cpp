/*
 * Follows preferences between memory and their JSON file. A set changes memory and marks it dirty;
 * the end of a frame or Save writes the file, and after Discard or Reload the values come from the
 * file again. The tests therefore set, write, drop and read in that order, so that a passing read
 * proves what was stored and not what was still in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Paths.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

class Preferences : public EngineTest {
protected:
    std::filesystem::path File() const { return dir() / "config" / "prefs.json"; }
    // A missing file reads as empty text, so a search in it fails as an ordinary expectation.
    std::string Text() const { return Engine::TryReadFile(File()).value_or(""); }
};

}  // namespace

TEST_F(Preferences, ChangesAreWrittenOnceAtTheEndOfTheFrameAndReadBack) {
    EXPECT_EQ(Prefs::GetInt("STG_QUALITY", 2), 2);
    Prefs::SetInt("STG_QUALITY", 1);
    Prefs::SetInt("STG_SOUND", 0);
    // Replaces the 0 set just before; with no write in between, only -7 reaches the file.
    Prefs::SetInt("STG_SOUND", -7);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Prefs::GetInt("STG_SOUND"), -7);
    Frames(1);
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_NE(Text().find("\"STG_SOUND\": -7"), std::string::npos) << Text();

    Prefs::Discard();  // as after a restart
    EXPECT_EQ(Prefs::GetInt("STG_QUALITY"), 1);
    EXPECT_EQ(Prefs::GetInt("STG_SOUND"), -7);
    EXPECT_TRUE(Prefs::HasKey("STG_SOUND"));
    Prefs::DeleteKey("STG_SOUND");
    Prefs::Save();
    // Reads the file again, so the key's absence below shows that the deletion was saved.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("STG_SOUND"));
    EXPECT_EQ(Prefs::GetInt("STG_SOUND", 4), 4);
}

TEST_F(Preferences, AValueOfAnotherKindReadsAsTheDefault) {
    Prefs::SetString("name", "Kai");
    EXPECT_EQ(Prefs::GetInt("name", 9), 9);
    Prefs::SetInt("count", 3);
    EXPECT_EQ(Prefs::GetString("count", "none"), "none");
}

TEST_F(Preferences, AnUnreadableFileIsKeptAsideAndTheValuesStartEmpty) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << "{ broken";
    ScopedLogCapture log;
    // The first read is what loads the file, so the log capture has to be in place before it.
    EXPECT_EQ(Prefs::GetInt("STG_QUALITY", 5), 5);
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".bad"));
    EXPECT_TRUE(log.Contains("unreadable"));
    Prefs::SetInt("STG_QUALITY", 0);
    Frames(1);
    Prefs::Discard();
    // The default 5 differs from the stored 0, so a lost write would show.
    EXPECT_EQ(Prefs::GetInt("STG_QUALITY", 5), 0);
}

TEST_F(Preferences, LiveInTheXdgConfigFolderByDefault) {
    // An empty path drops the test's own folder, so the location is worked out from the
    // environment.
    Paths::SetConfigDir({});
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (dir() / "xdg").c_str(), 1);
    Prefs::SetInt("STG_LANG", 2);
    Prefs::Save();
    EXPECT_TRUE(std::filesystem::exists(dir() / "xdg" / "kalvo" / "prefs.json"));
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Preferences, SettingTheStoredValueAgainLeavesNothingToSave) {
    Prefs::SetInt("STG_QL_VALUE", 2);
    Prefs::SetString("STG_LANG", "en");
    Prefs::Save();
    Prefs::SetInt("STG_QL_VALUE", 2);
    Prefs::SetString("STG_LANG", "en");
    EXPECT_FALSE(Prefs::dirty());
    // Another value, or another kind under the key, is a change.
    for (auto set : {+[] { Prefs::SetInt("STG_QL_VALUE", 1); }, +[] { Prefs::SetString("STG_QL_VALUE", "2"); },
                     +[] { Prefs::SetString("STG_LANG", "ru"); }, +[] { Prefs::SetInt("STG_LANG", 0); }}) {
        set();
        EXPECT_TRUE(Prefs::dirty());
        // Clears the dirty flag, so the next round's flag can only come from its own change.
        Prefs::Save();
    }
}
