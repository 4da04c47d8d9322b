/*
 * Loads the application configuration and the UI data, first from the shipped assets and then from
 * a temporary folder in which each test writes just the JSON it needs. Loaded assets are kept
 * between calls, so every change of folder is paired with unloading them, which makes the next
 * access read from disk. The cases cover missing files, absent fields, an index out of range and a
 * missing save key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/Const.h"
#include "game/core/UIDataProvider.h"
#include "game/persistence/SaveKey.h"

using namespace Kalvo::Model::DB;
namespace fs = std::filesystem;

namespace {

// Points the built-in resources at an empty folder of the test's own.
struct EmptyContent : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("kalvo-cfg-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "Resources");
        setenv("KALVO_CONTENT_DIR", dir.c_str(), 1);
        // Drops what earlier tests loaded; otherwise the next access could return the shipped
        // asset instead of looking in this folder.
        Engine::Resources::UnloadAll();
    }
    void TearDown() override {
        // The variable goes before the unload, so whatever is loaded next comes from the normal
        // content again.
        unsetenv("KALVO_CONTENT_DIR");
        Engine::Resources::UnloadAll();
        fs::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "Resources" / name) << text; }
};

TEST(ApplicationConfig, TheShippedConfigurationLoadsWithTheShippedSaveKey) {
    Engine::Resources::UnloadAll();
    const auto& config = ApplicationConfig::Instance();
    EXPECT_EQ(config.saveKey, "3c1f0b7a92e6d4085fa1c63b7e29d0c4");
    EXPECT_EQ(config.saveKey.size(), 32u);
    EXPECT_EQ(&ApplicationConfig::Instance(), &config);  // kept for the run
    EXPECT_EQ(ApplicationConfig::buildNumber(), std::to_string(config._pub.versionNumber));
    EXPECT_FALSE(ApplicationConfig::activeCDN().empty());
    EXPECT_EQ(UIDataProvider::Inst().buttonScaler().scale, 1.5f);
}

TEST_F(EmptyContent, MissingAssetsAreInvalidProgramErrorsWithTheirMessages) {
    try {
        ApplicationConfig::Instance();
        // FAIL leaves the test, so the second provider is tried only if the first one threw.
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "can't find SO in Resources");
    }
    try {
        UIDataProvider::Inst();
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Can't find resource 'UIDataProvider'");
    }
}

TEST_F(EmptyContent, AbsentFieldsKeepTheirDefaultsAndTheActiveAddressIsLoggedOnEveryRead) {
    // The index counts from zero: 1 picks the second address. The ads section and the save key are
    // left out on purpose to show their defaults.
    Write("app-config.json", R"({"_cdn":{"urls":["http://a","http://b"],"activeIndex":1},"_pub":{"versionNumber":42}})");
    Write("ui-data-provider.json", "{}");
    const auto& c = ApplicationConfig::Instance();
    EXPECT_EQ(c.saveKey, "");  // only the shipped asset holds the key
    EXPECT_FALSE(c._ads.isEnabled);
    EXPECT_TRUE(c._ads.isTestMode);
    EXPECT_TRUE(c._ads.isPerPlacementLifecycle);
    EXPECT_EQ(c._ads.PlatformGameId(), "<not-set>");
    EXPECT_EQ(c._ads.gameIdIos, "<not-set>");
    EXPECT_TRUE(c._ads.PlatformIdRewarded().empty());
    EXPECT_EQ(ApplicationConfig::buildNumber(), "42");
    Engine::ScopedLogCapture log;
    EXPECT_EQ(ApplicationConfig::activeCDN(), "http://b");
    EXPECT_EQ(ApplicationConfig::activeCDN(), "http://b");
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching lines: two reads give two,
    // which shows that the message is not limited to the first read.
    for (const auto& l : log.Lines()) lines += l.text.find("CDN base url: 'http://b'") != std::string::npos;
    EXPECT_EQ(lines, 2);
    const auto& scaler = UIDataProvider::Inst().buttonScaler();
    EXPECT_EQ(scaler.speed, 1.f);
    EXPECT_EQ(scaler.scale, 1.5f);
    // The default curve returns its input here, 0.25 for 0.25.
    EXPECT_FLOAT_EQ(scaler.curve.Evaluate(0.25f), 0.25f);
}

TEST_F(EmptyContent, AnActiveIndexOutsideTheAddressesGivesNoAddress) {
    // With one address the only valid index is 0; 3 gives an empty string rather than an
    // exception.
    Write("app-config.json", R"({"_cdn":{"urls":["http://a"],"activeIndex":3}})");
    EXPECT_EQ(ApplicationConfig::activeCDN(), "");
}

TEST(Const, PanelTriggersAreTheInternedIdsOfShowAndHide) {
    EXPECT_EQ(Kalvo::Const::UIPanel::ShowHash, Engine::InternId("show"));
    EXPECT_EQ(Kalvo::Const::UIPanel::HideHash, Engine::InternId("hide"));
    EXPECT_NE(Kalvo::Const::UIPanel::ShowHash, Kalvo::Const::UIPanel::HideHash);
}

}  // namespace

TEST_F(EmptyContent, WithoutAConfiguredSaveKeyNoSaveCanBeEnciphered) {
    ::unsetenv("KALVO_SAVE_KEY");
    // The error text names two sources for the key, the environment variable and the
    // configuration, so both are emptied before the call.
    Write("app-config.json", "{}");
    try {
        Kalvo::Persistence::SaveKey();
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "no save key: set KALVO_SAVE_KEY or the saveKey of the app configuration");
    }
}
