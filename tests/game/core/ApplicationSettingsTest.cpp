/*
 * Covers the settings kept in the preferences (audio, notifications and graphics quality) and the
 * asset that holds data per quality level. Reads turn stored integers into a switch or a level and
 * fall back when the stored value doesn't qualify. Setting a level finds the engine preset of the
 * same name, switches to it and stores the choice only on request, so the preset in use and the
 * stored level can differ.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ApplicationSettings.h"
#include "game/core/QualityDataProvider.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Utils::ApplicationSettings;
using Level = Kalvo::Utils::GraphicsQuality::ELevel;
using Quality = ApplicationSettings::GraphicsQuality;
using Engine::Prefs;

namespace {

// Preferences in the test's own folder, the engine's two stock presets, Low in use.
class DeviceSettings : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        Engine::QualitySettings::SetNames({"Low", "High"});
        Engine::QualitySettings::SetQualityLevel(0);
    }
    void TearDown() override {
        // One test renames the presets, which are global engine state, so the stock names are put
        // back for the tests that follow.
        Engine::QualitySettings::SetNames({"Low", "High"});
        EngineTest::TearDown();
    }
};

TEST_F(DeviceSettings, SwitchesAreOnWhenAbsentAndOnlyAStoredOneCountsAsOn) {
    EXPECT_TRUE(ApplicationSettings::Audio::Enabled());
    EXPECT_TRUE(ApplicationSettings::Notifications::Enabled());
    // Only exactly 1 means on: 2 and -1 read as off, although both would be true as plain
    // booleans.
    for (auto [stored, on] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}, std::pair{-1, false}}) {
        Prefs::SetInt("STG_MAIN_AUDIO", stored);
        Prefs::SetInt("STG_NOTIFICATIONS", stored);
        EXPECT_EQ(ApplicationSettings::Audio::Enabled(), on) << stored;
        EXPECT_EQ(ApplicationSettings::Notifications::Enabled(), on) << stored;
    }
    ApplicationSettings::Audio::SetEnabled(false);  // no audio manager yet: only stored
    // The fallback of -5 is never stored, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(Prefs::GetInt("STG_MAIN_AUDIO", -5), 0);
    ApplicationSettings::Notifications::SetEnabled(true);
    EXPECT_EQ(Prefs::GetInt("STG_NOTIFICATIONS", -5), 1);
}

TEST_F(DeviceSettings, AStoredLevelCountsOnlyWithACurrentBarrierAndWithinTheLevels) {
    EXPECT_EQ(Quality::Level(), Level::None);
    struct Case {
        int value, barrier;
        Level level;
    };
    // The stored barrier may be higher than the current one, as in {1, 2}, but not lower: {2, 0}
    // gives None despite a valid value. With a good barrier, only 1 and 2 name a level; -1, 0 and
    // 3 give None.
    for (Case c : {Case{2, 1, Level::High}, Case{1, 1, Level::Low}, Case{1, 2, Level::Low}, Case{2, 0, Level::None},
                   Case{3, 1, Level::None}, Case{-1, 1, Level::None}, Case{0, 1, Level::None}}) {
        Prefs::SetInt("STG_QL_VALUE", c.value);
        Prefs::SetInt("STG_QL_BARRIER", c.barrier);
        EXPECT_EQ(Quality::Level(), c.level) << c.value << " / " << c.barrier;
    }
    Quality::ResetPrefs();
    EXPECT_FALSE(Prefs::HasKey("STG_QL_VALUE"));
    EXPECT_FALSE(Prefs::HasKey("STG_QL_BARRIER"));
    EXPECT_EQ(Quality::Level(), Level::None);
}

TEST_F(DeviceSettings, SettingALevelSwitchesThePresetAndStoresItOnlyWhenAsked) {
    Engine::ScopedLogCapture log;
    // The counter is global, so the test measures the increase rather than an absolute number.
    const int changes = Engine::QualitySettings::changeCount();
    Quality::SetLevel(Level::High, false);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Engine::QualitySettings::changeCount(), changes + 1);
    EXPECT_TRUE(log.Contains("[QualitySettings] set level of type 'High'"));
    EXPECT_FALSE(Prefs::HasKey("STG_QL_VALUE"));
    // The High preset is in use at this point, yet Level() gives None, because it reports the
    // stored choice and not the active preset.
    EXPECT_EQ(Quality::Level(), Level::None);

    Quality::SetLevel(Level::Low, true);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Prefs::GetInt("STG_QL_VALUE"), 1);
    EXPECT_EQ(Prefs::GetInt("STG_QL_BARRIER"), Quality::levelBarrier);
    EXPECT_EQ(Quality::Level(), Level::Low);
}

TEST_F(DeviceSettings, NoneOrALevelWithoutAPresetIsLoggedAndChangesNothing) {
    // Stores a valid level first, so the last check can show that the failed calls below leave it
    // untouched.
    Quality::SetLevel(Level::Low, true);
    // High loses its preset while Low keeps index 0. The change count is taken after this, so
    // renaming cannot affect it.
    Engine::QualitySettings::SetNames({"Low", "Ultra"});
    const int changes = Engine::QualitySettings::changeCount();
    Engine::ScopedLogCapture log;
    Quality::SetLevel(Level::None, true);
    Quality::SetLevel(Level::High, true);
    EXPECT_TRUE(log.Contains("Can't set 'None' as Quality Level"));
    EXPECT_TRUE(log.Contains("Can't match level of type 'High'"));
    EXPECT_EQ(Engine::QualitySettings::changeCount(), changes);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Quality::Level(), Level::Low);
}

TEST_F(DeviceSettings, QualityDataIsFoundByLevelAndAMissFallsBackToTheFirstEntry) {
    std::filesystem::create_directories(dir() / "Resources");
    // Level 2 appears twice to show that the first match wins: High gives "pp/high", not
    // "pp/second".
    std::ofstream(dir() / "Resources" / "quality-data.json")
        << R"({"data":[{"level":1,"postProcessProfile":"pp/low"},{"level":2,"postProcessProfile":"pp/high"},
                       {"level":2,"postProcessProfile":"pp/second"}]})";
    setenv("KALVO_CONTENT_DIR", dir().c_str(), 1);
    Engine::Resources::UnloadAll();
    const auto& provider = Kalvo::Model::DB::QualityDataProvider::Instance();
    EXPECT_EQ(provider.GetDataOfLevel(Level::High).postProcessProfile, "pp/high");
    Engine::ScopedLogCapture log;
    // No entry has level None, so the first in the list, "pp/low", is returned and the miss is
    // logged.
    EXPECT_EQ(provider.GetDataOfLevel(Level::None).postProcessProfile, "pp/low");
    EXPECT_TRUE(log.Contains("[QualityDataProvide] can't find data for level '{level}'"));

    std::filesystem::remove(dir() / "Resources" / "quality-data.json");
    // Deleting the file is not enough, since the loaded asset would still be served; unloading
    // forces a new read, which then fails.
    Engine::Resources::UnloadAll();
    try {
        Kalvo::Model::DB::QualityDataProvider::Instance();
        // Doesn't leave the test, so the environment variable below is cleared even when this
        // check fails.
        ADD_FAILURE() << "a missing asset must fail";
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Can't find resource SO");
    }
    unsetenv("KALVO_CONTENT_DIR");
    Engine::Resources::UnloadAll();
}

}  // namespace
