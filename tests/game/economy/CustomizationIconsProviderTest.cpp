/*
 * Exercises the icon lookup through its static entry point, over a catalog written to a scratch
 * directory. SetUp writes the icon data and a catalog entry that points to it, configures the
 * global catalog and clears the shared provider. A test then creates the asset locator, without
 * which the lookup fails, and asks for icons. The catalog and the provider instance are
 * process-wide, so TearDown resets both before the next test.
 */
#include "game/economy/CustomizationIconsProvider.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Errors.h"
#include "engine/serialize/JsonWriter.h"
#include "game/flow/AssetLocator.h"
#include "tests/engine/net/TestHttpServer.h"

using Kalvo::Model::DB::CustomizationIconsProvider;
using Kalvo::Utils::SHash;

namespace {

// The locator stays null after SetUp, which lets a test try a lookup before one exists.
struct CustomizationIconsProviderTest : ::testing::Test {
    Kalvo::Tests::ScratchDir content;
    std::unique_ptr<Kalvo::Managers::AssetLocator> locator;

    void SetUp() override {
        // The id garage-wheels occurs twice with different sprites, so the answer shows which
        // record wins: icons/wheels is the first, icons/second the later one.
        content.Write("Catalog/icons.json", R"({"_hash":{"_str":"icons"},"_groups":[
            {"group":{"_str":"wardrobe-hair_type"},"sprite":"icons/hair"},
            {"group":{"_str":"garage-wheels"},"sprite":"icons/wheels"},
            {"group":{"_str":"garage-wheels"},"sprite":"icons/second"}]})");
        Engine::CatalogFile file;
        file.entries = {{"customization-icons-provider", "Catalog/icons.json", {}}};
        content.Write("catalog.json", Engine::ToJson(file));
        Engine::Catalog().Configure({.contentDir = content.path(), .cacheDir = content / "cache"});
        CustomizationIconsProvider::_instance.reset();
    }
    void TearDown() override {
        CustomizationIconsProvider::_instance.reset();
        locator.reset();
        Engine::Catalog().Reset();
    }
};

}  // namespace

TEST_F(CustomizationIconsProviderTest, LoadsTheSharedInstanceOnceAndFindsTheFirstRecordOfAnId) {
    locator = std::make_unique<Kalvo::Managers::AssetLocator>();
    EXPECT_EQ(CustomizationIconsProvider::GetIcon(SHash("garage-wheels")).Result(), "icons/wheels");
    // This copy is compared with the static member after the second lookup; equality means that no
    // second provider was loaded.
    const auto shared = CustomizationIconsProvider::_instance;
    ASSERT_TRUE(shared);
    EXPECT_EQ(CustomizationIconsProvider::GetIcon(SHash("wardrobe-hair_type")).Result(), "icons/hair");
    EXPECT_EQ(CustomizationIconsProvider::_instance, shared);
    try {
        shared->GetIconP(SHash("garage-exhaust"));
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Product was not found: garage-exhaust");
    }
}

TEST_F(CustomizationIconsProviderTest, IconsThatCannotBeLoadedAreAnInvalidProgramError) {
    EXPECT_THROW(CustomizationIconsProvider::GetIcon(SHash("garage-wheels")).Result(), Engine::InvalidProgramError)
        << "no asset locator";
    locator = std::make_unique<Kalvo::Managers::AssetLocator>();
    // The new catalog has no entry for the provider, and it takes effect through the Configure
    // call below. With the locator now in place, the error comes from the absent entry.
    content.Write("catalog.json", R"({"entries":[]})");
    Engine::Catalog().Configure({.contentDir = content.path(), .cacheDir = content / "cache"});
    EXPECT_THROW(CustomizationIconsProvider::GetIcon(SHash("garage-wheels")).Result(), Engine::InvalidProgramError);
    // Neither failed attempt may leave a half-made shared instance behind.
    EXPECT_FALSE(CustomizationIconsProvider::_instance);
}
