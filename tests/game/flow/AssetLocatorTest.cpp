/*
 * Tests how an asset type and a suffix become a catalog address, and how loads at that address
 * succeed, fail or end as canceled. The fixture writes a small content folder and points the
 * process-wide catalog at it; the locator then finds its assets there. Loads of local files are
 * read with Result() straight away, while the one download needs the main loop to run before its
 * task ends.
 */
#include "game/flow/AssetLocator.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/BundleFile.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/serialize/JsonWriter.h"
#include "game/economy/PriceProvider.h"
#include "tests/engine/net/TestHttpServer.h"

using Kalvo::Managers::AssetLocator;
using Kalvo::Model::DB::PriceProvider;
using Kalvo::Utils::SHash;

namespace fixture {
// Stand-ins named like the real asset types: addresses are looked up by type name.
struct PersonGraphicAsset {
    std::string name;
    void Fields(Engine::Visitor& v) { v("name", name); }
};
struct Unlisted {
    void Fields(Engine::Visitor&) {}
};
}  // namespace fixture

namespace {

struct AssetLocatorTest : ::testing::Test {
    Kalvo::Tests::ScratchDir content;
    AssetLocator locator;

    void SetUp() override {
        // The hat line carries no price, which the loading test expects to come out as 999.
        content.Write("Catalog/prices.txt", "jacket 150\nhat\n");
        content.Write("Catalog/persons/hero.json", R"({"name":"Mira"})");
        Engine::CatalogFile file;
        file.entries = {{"story/prices", "Catalog/prices.txt", {}}, {"persons/hero", "Catalog/persons/hero.json", {}}};
        content.Write("catalog.json", Engine::ToJson(file));
        Engine::Catalog().Configure({.contentDir = content.path(), .cacheDir = content / "cache"});
    }
    // The catalog is shared by the whole process, so its settings would otherwise carry over into
    // the next test.
    void TearDown() override { Engine::Catalog().Reset(); }
};

}  // namespace

TEST_F(AssetLocatorTest, ResolvesFixedAndRelativeAddresses) {
    EXPECT_EQ(locator.addressCache().size(), 7u);
    // A fixed address ignores the suffix: "x" leaves no trace in story/prices, while "hero" is
    // appended to persons/.
    EXPECT_EQ(locator.ResolvePathType(typeid(PriceProvider), "x"), "story/prices");
    EXPECT_EQ(locator.ResolvePathType(typeid(fixture::PersonGraphicAsset), "hero"), "persons/hero");
    try {
        // For a relative type an empty suffix is an error, as the folder part alone names no
        // asset.
        locator.ResolvePathType(typeid(fixture::PersonGraphicAsset), "");
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "AssetLocator: relative path detected, no suffix provided");
    }
    try {
        locator.ResolvePathType(typeid(fixture::Unlisted), "");
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        // The message writes the C++ scope with a dot, so fixture::Unlisted appears as
        // fixture.Unlisted.
        EXPECT_STREQ(e.what(), "AssetLocator: unexpected type type 'fixture.Unlisted'");
    }
}

TEST_F(AssetLocatorTest, LoadsAssetsAtTheirAddressesSharingOneInstance) {
    auto prices = locator.LoadAsync<PriceProvider>("ignored").Result();
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->GetPrice(SHash("jacket")), 150);
    EXPECT_EQ(prices->GetPrice(SHash("hat")), 999);
    // Comparing the pointers shows that the second load hands out the instance of the first,
    // although the suffixes differ.
    EXPECT_EQ(locator.LoadAsync<PriceProvider>().Result(), prices);
    EXPECT_EQ(locator.LoadAsync<fixture::PersonGraphicAsset>("hero").Result()->name, "Mira");
    EXPECT_THROW(locator.LoadAsync<fixture::PersonGraphicAsset>().Result(), Engine::ArgumentError);
}

TEST_F(AssetLocatorTest, AFailedLoadLogsRaisesTheEventOnceAndGivesNothing) {
    int raised = 0;
    std::string inner;
    auto connection = locator.OnAssetLoadFailed.Connect([&](const std::exception_ptr& e) {
        ++raised;
        try {
            std::rethrow_exception(e);
        } catch (const Engine::AssetOperationError& op) {
            // The missing key is not the outer error but lies inside the AssetOperationError, so
            // the chain is searched; inner stays empty if it is not found.
            if (Engine::FindInnerException<Engine::KeyNotFoundError>(op)) inner = "key";
        }
    });
    Engine::ScopedLogCapture log;
    auto missing = locator.LoadAsync<fixture::PersonGraphicAsset>("nobody").Result();
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(inner, "key");
    EXPECT_TRUE(log.Contains("The resource could not be loaded. ID: 'persons/nobody'"));
}

TEST_F(AssetLocatorTest, ALocatorDestroyedWhileADownloadRunsEndsTheLoadAsCanceled) {
    // The bundle is listed but not served: the download fails some frames later.
    Kalvo::Tests::ScratchDir served;
    Engine::CatalogFile file;
    file.entries = {{"persons/hero", "Catalog/persons/hero.json", {}}};
    file.bundles = {Engine::WriteBundle(content / "hero.bundle", content.path(), file.entries, "hero")};
    content.Write("catalog.json", Engine::ToJson(file));
    Kalvo::Tests::TestHttpServer http(served.path());
    Engine::Catalog().Configure(
        {.contentDir = content.path(), .remoteBaseUrl = http.Url("/files"), .cacheDir = content / "cache"});
    // A separate locator on the heap, because the fixture's own member cannot be destroyed in the
    // middle of a test.
    auto doomed = std::make_unique<AssetLocator>();
    auto load = doomed->LoadAsync<fixture::PersonGraphicAsset>("hero");
    // Guards the premise: had the load already ended, destroying the locator would prove nothing.
    ASSERT_FALSE(load.IsCompleted());
    doomed.reset();
    Engine::MainLoop().RunUntil([&] { return load.IsCompleted(); }, 20000);
    EXPECT_TRUE(load.IsCanceled());
}
