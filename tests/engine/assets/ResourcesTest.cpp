/*
 * Checks how Resources finds and reads assets by path without extension: data objects with nested
 * text, sound and mixer references, sharing after the first load, missing and malformed files, and
 * paths that leave the folder. The fixture gives each test a content folder of its own through an
 * environment variable. A last test covers how the content folder itself is chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/audio/WavFile.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The references are plain strings or small objects in the JSON and are resolved while the fields
// are visited. afterLoad is not a field, so only the hook can set it.
struct Settings {
    int level = 0;
    std::string name;
    TextAsset table;
    AudioClipRef click;
    AudioMixerGroupRef output;
    bool afterLoad = false;
    void Fields(Visitor& v) { v("level", level)("name", name)("table", table)("click", click)("output", output); }
    void OnAfterLoad() { afterLoad = true; }
};

// A content folder of its own, named by KALVO_CONTENT_DIR for the test's lifetime.
struct ContentFolder : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("kalvo-res-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        setenv("KALVO_CONTENT_DIR", dir.c_str(), 1);
        // Loaded assets are shared by path, so one left from an earlier test would otherwise be
        // returned for the same path in this new folder.
        Resources::UnloadAll();
    }
    void TearDown() override {
        unsetenv("KALVO_CONTENT_DIR");
        Resources::UnloadAll();
        fs::remove_all(dir);
    }
    // Paths are relative to Resources, and missing parent folders are created, so
    // "../outside.json" lands in the content folder itself.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / "Resources" / rel).parent_path());
        std::ofstream(dir / "Resources" / rel, std::ios::binary) << text;
    }
};

TEST_F(ContentFolder, ADataAssetIsReadThroughItsFieldsWithTextSoundAndMixerGroupAndSharedAfterwards) {
    Write("sub/settings.json",
          R"({"level":3,"name":"n","table":"tables/ui","click":"Audio/click",)"
          R"("output":{"mixer":"main-amixer","group":"Master/ui"},"unknown":1})");
    Write("tables/ui.csv", "key,en\r\nA,b\r\n");
    // 100 samples at 1000 per second last 0.1 s, the length expected below. The clip is called "c"
    // here but loads as "click", after its file.
    Write("Audio/click.wav", EncodeWav(AudioClip("c", 100, 1, 1000)));
    Write("main-amixer.json", R"({"name":"main","groups":[{"path":"Master"},{"path":"Master/ui"}],"exposed":[]})");
    auto s = Resources::Load<Settings>("sub/settings");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 3);
    EXPECT_TRUE(s->afterLoad);
    EXPECT_EQ(s->table.text, "key,en\r\nA,b\r\n");
    ASSERT_TRUE(s->click);
    EXPECT_EQ(s->click.get()->name(), "click");
    EXPECT_FLOAT_EQ(s->click.get()->length(), 0.1f);
    ASSERT_TRUE(s->output);
    EXPECT_EQ(s->output.get()->path(), "Master/ui");
    EXPECT_EQ(Resources::Load<Settings>("sub/settings"), s);
    // Loading the mixer directly gives the same object that the group belongs to, so the two ways
    // do not create separate mixers.
    EXPECT_EQ(Resources::Load<AudioMixer>("main-amixer").get(), &s->output.get()->audioMixer());
}

// Absence is an ordinary result, null or empty, while a file that exists but cannot be parsed
// throws.
TEST_F(ContentFolder, MissingResourcesAreEmptyAndMalformedOnesNameTheirFile) {
    EXPECT_EQ(Resources::Load<Settings>("absent"), nullptr);
    EXPECT_FALSE(Resources::LoadText("absent"));
    EXPECT_EQ(Resources::LoadAudioClip("absent"), nullptr);
    Write("broken.json", "{\"level\":");
    try {
        Resources::Load<Settings>("broken");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos);
    }
}

TEST_F(ContentFolder, PathsThatLeaveTheResourcesFolderAreRefused) {
    // The file really exists, so a path that was followed would load it instead of throwing.
    Write("../outside.json", "{}");
    for (const char* bad : {"../outside", "a/../../outside", "/etc/passwd", ""})
        EXPECT_THROW(Resources::Load<Settings>(bad), ArgumentError) << bad;
}

TEST(Resources, TheContentFolderComesFromTheEnvironmentThenTheCommandLineThenTheBuild) {
    unsetenv("KALVO_CONTENT_DIR");
    // An empty folder clears the setting, leaving the build's default.
    Resources::SetContentDir("");
    EXPECT_EQ(Resources::ContentDir(), fs::path(KALVO_SOURCE_DIR) / "content");
    const char* argv[] = {"kalvo", "--headless", "--content-dir", "/tmp/cli"};
    EXPECT_TRUE(Resources::ApplyCommandLine(4, argv));
    EXPECT_EQ(Resources::ContentDir(), fs::path("/tmp/cli"));
    // The environment wins although the command line has already set a folder; once it is unset,
    // the command line counts again.
    setenv("KALVO_CONTENT_DIR", "/tmp/env", 1);
    EXPECT_EQ(Resources::ContentDir(), fs::path("/tmp/env"));
    EXPECT_EQ(Resources::Root(), fs::path("/tmp/env/Resources"));
    unsetenv("KALVO_CONTENT_DIR");
    const char* argv2[] = {"kalvo", "--content-dir=/tmp/eq"};
    EXPECT_TRUE(Resources::ApplyCommandLine(2, argv2));
    EXPECT_EQ(Resources::ContentDir(), fs::path("/tmp/eq"));
    // The setting is shared by the whole process, so it is cleared for the tests that follow.
    Resources::SetContentDir("");
}

}  // namespace
