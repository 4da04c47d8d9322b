/*
 * Checks product lookup on parsed JSON, then the shared instance that is loaded from the built-in
 * resources. The instance, the loaded resources and the content directory are process-wide, so the
 * second test clears them before it starts and again at its end.
 */
#include "game/economy/StoreItemsProvider.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "tests/engine/net/TestHttpServer.h"
#include "engine/serialize/JsonReader.h"

using namespace Kalvo::Model::DB;
using Kalvo::Utils::SHash;

TEST(StoreItemsProvider, ReadsProductsAndFindsTheFirstWithAnId) {
    StoreItemsProvider s;
    // The id coins_small occurs twice, with 100 coins and with 1; both stay in the list and the
    // lookup returns the first. The enum fields are read by number, so productType 1 is
    // NonConsumable and rewardType 2 is Level3.
    Engine::FromJson(R"({"_products":[
        {"hash":{"_str":"coins_small"},"amount_coins":100,"percent":0,"productType":0,"rewardType":0},
        {"hash":{"_str":"cups_pack"},"amount_cups":5,"percent":20,"productType":1,"rewardType":2},
        {"hash":{"_str":"coins_small"},"amount_coins":1}]})", s);
    ASSERT_EQ(s.Products().size(), 3u);
    const auto& cups = s.GetProduct(SHash("cups_pack"));
    EXPECT_EQ(cups.amount_cups, 5);
    EXPECT_EQ(cups.percent, 20);
    EXPECT_EQ(cups.productType, ProductType::NonConsumable);
    EXPECT_EQ(cups.rewardType, ProductInfo::ERewardType::Level3);
    EXPECT_EQ(s.GetProduct(SHash("coins_small")).amount_coins, 100);
    try {
        s.GetProduct(SHash("gold"));
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Product was not found: gold");
    }
}

TEST(StoreItemsProvider, TheInstanceIsTheBuiltInResourceLoadedOnce) {
    Kalvo::Tests::ScratchDir content;
    Engine::Resources::SetContentDir(content.path().string());
    Engine::Resources::UnloadAll();
    StoreItemsProvider::inst.reset();
    // The scratch directory is still empty, so loading fails. The failure is not remembered: once
    // the file is written, the next call succeeds.
    EXPECT_THROW(StoreItemsProvider::Instance(), Engine::InvalidProgramError);
    content.Write("Resources/store-items-provider.json", R"({"_products":[{"hash":{"_str":"coins_small"},"amount_coins":100}]})");
    auto& first = StoreItemsProvider::Instance();
    EXPECT_EQ(first.GetProduct(SHash("coins_small")).amount_coins, 100);
    // With the file changed and the resources unloaded, a second load would yield an empty product
    // list. The same address shows that no reload took place.
    content.Write("Resources/store-items-provider.json", R"({"_products":[]})");
    Engine::Resources::UnloadAll();
    EXPECT_EQ(&StoreItemsProvider::Instance(), &first) << "kept for the run";
    // Done while the scratch directory still exists, so that later tests find neither this
    // instance nor a path to deleted files.
    StoreItemsProvider::inst.reset();
    Engine::Resources::UnloadAll();
    Engine::Resources::SetContentDir("");
}
