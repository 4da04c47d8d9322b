/*
 * Tests how ConfigureContentCatalog turns the app config and the content folder into catalog
 * settings, and which input it refuses. SetUp writes a catalog but no app config, so a test calls
 * Config before it configures. Resources, the catalog and XDG_CACHE_HOME are process-wide, which
 * is why TearDown resets them.
 */
#include "game/flow/ContentCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "tests/engine/net/TestHttpServer.h"

namespace {

struct ContentCatalogTest : ::testing::Test {
    Kalvo::Tests::ScratchDir content;
    std::optional<std::string> savedCache;

    void SetUp() override {
        // No bundle file is written; the size query answers from the 10 listed here.
        content.Write("catalog.json", R"({"entries":[{"address":"story/prices","path":"Catalog/prices.txt","labels":["redline"]}],
            "bundles":[{"name":"redline","label":"redline","size":10,"sha256":")" + std::string(64, 'a') +
                                          R"(","addresses":["story/prices"]}]})");
        Engine::Resources::SetContentDir(content.path().string());
        Engine::Resources::UnloadAll();
        // The default cache folder, kept inside the test's own folder.
        if (const char* xdg = std::getenv("XDG_CACHE_HOME")) savedCache = xdg;
        setenv("XDG_CACHE_HOME", (content / "cache").c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset before is removed again rather than left empty.
        if (savedCache) setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
        Engine::Catalog().Reset();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetContentDir("");
    }
    void Config(const std::string& cdn) {
        content.Write("Resources/app-config.json", R"({"_cdn":)" + cdn + "}");
        // Drops a config loaded earlier, so that a second call within one test takes effect.
        Engine::Resources::UnloadAll();
    }
};

}  // namespace

TEST_F(ContentCatalogTest, TheActiveContentAddressIsTheBaseOfRemoteBundles) {
    // activeIndex counts from zero, so 1 picks the second address; its trailing slash is gone in
    // the settings.
    Config(R"({"urls":["http://old.example/b","https://cdn.example/bundles/"],"activeIndex":1})");
    Kalvo::Managers::ConfigureContentCatalog();
    EXPECT_EQ(Engine::Catalog().settings().contentDir, content.path());
    EXPECT_EQ(Engine::Catalog().settings().cacheDir, content / "cache" / "kalvo" / "bundles");
    EXPECT_EQ(Engine::Catalog().settings().remoteBaseUrl, "https://cdn.example/bundles");
    EXPECT_TRUE(Engine::Catalog().HasRemote());
    EXPECT_EQ(Engine::Catalog().GetDownloadSizeAsync("redline").Result(), 10);
}

TEST_F(ContentCatalogTest, WithoutAnActiveAddressAllContentIsLocal) {
    // Index 3 lies past the single address, which counts as having no remote rather than as an
    // error, so nothing is left to download.
    Config(R"({"urls":["https://cdn.example"],"activeIndex":3})");
    Kalvo::Managers::ConfigureContentCatalog();
    EXPECT_FALSE(Engine::Catalog().HasRemote());
    EXPECT_EQ(Engine::Catalog().GetDownloadSizeAsync("redline").Result(), 0);
}

TEST_F(ContentCatalogTest, AnAddressThatIsNotHttpIsRefused) {
    // One scheme for local files, one other network scheme and one address with no scheme at all.
    for (const char* url : {"file:///etc", "ftp://cdn.example", "cdn.example/bundles"}) {
        Config(std::string(R"({"urls":[")") + url + R"("],"activeIndex":0})");
        EXPECT_THROW(Kalvo::Managers::ConfigureContentCatalog(), Engine::ArgumentError) << url;
    }
}

TEST_F(ContentCatalogTest, AContentFolderWithoutItsCatalogIsAnErrorNamingTheFile) {
    // An empty address list is valid, so the missing catalog is the only thing left to fail on.
    Config(R"({"urls":[],"activeIndex":0})");
    std::filesystem::remove(content / "catalog.json");
    try {
        Kalvo::Managers::ConfigureContentCatalog();
        ADD_FAILURE() << "configured without a catalog";
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_EQ(e.what(), "no content catalog at " + (content / "catalog.json").string());
    }
}
