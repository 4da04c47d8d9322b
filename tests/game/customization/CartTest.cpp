/*
 * The cart keeps one selected item for each category of a visit's filter, prices the selected
 * premium items and leaves out those the inventory owns. Later tests cover the provider that
 * supplies such filters, either from its known list or built from an inventory. All tests start
 * from the same small inventory, in which tee and bob are owned and dress is only for sale. The
 * active filter id is static, so TearDown resets it to keep it out of the next test.
 */
#include "game/customization/Cart.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"
#include "game/customization/Inventory.h"
#include "game/customization/ViewFilterProvider.h"
#include "engine/core/Log.h"
#include "game/economy/PriceProvider.h"
#include "game/persistence/ProfileManager.h"

using namespace Kalvo::Model::Customization;
using Kalvo::Model::DB::PriceProvider;
using Kalvo::Model::DB::ViewFilterProvider;
using Kalvo::Utils::SHash;

namespace {

// Each line of the text is an item id and its price, as in "dress 150". An empty text gives a
// provider without prices.
std::shared_ptr<PriceProvider> Prices(const char* text) {
    auto p = std::make_shared<PriceProvider>();
    p->LoadText(text);
    p->OnAfterLoad();
    return p;
}

// Pairs that share a category end up in one group in the order given, so the first of them becomes
// the cart's starting selection.
ViewFilter Filter(std::vector<std::pair<const char*, const char*>> pairs) {
    std::vector<SHashSelector> sels;
    for (auto [c, i] : pairs) sels.emplace_back(SHash(c), SHash(i));
    return ViewFilter(SHash("visit"), sels);
}

// An inventory owning `owned` and offering `premium` as seen-premium items.
void Fill(Inventory& inv, const char* snapshotJson) {
    InventorySnapshot snap;
    Engine::FromJson(snapshotJson, snap);
    inv.ApplySnapshot(snap);
}

struct CartTest : ::testing::Test {
    Inventory inv;
    void SetUp() override {
        Fill(inv, R"({"cats":[{"hash":{"_str":"body"},"itms":[{"_str":"tee"}],"eqpd":{"_str":"tee"}},
                              {"hash":{"_str":"hair_type"},"itms":[{"_str":"bob"}]}],
                      "premsCanBuy":[{"hash":{"_str":"body"},"itms":[{"_str":"dress"}]}]})");
    }
    void TearDown() override { ViewFilterProvider::ActiveFilter = SHash::None; }
};

}  // namespace

TEST_F(CartTest, StartsAtTheFirstItemOfEveryCategory) {
    // dress is listed before tee, so it starts out selected although the inventory owns only tee.
    Cart cart(Filter({{"body", "dress"}, {"body", "tee"}, {"hair_type", "bob"}}), Prices("dress 150\n"), inv);
    EXPECT_EQ(cart.FirstCategory(), SHash("body"));
    EXPECT_EQ(cart.GetSelectedOfCategory(SHash("body")), SHash("dress"));
    EXPECT_EQ(cart.GetSelectedOfCategory(SHash("hair_type")), SHash("bob"));
    EXPECT_EQ(cart.GetItemsOfCategory(SHash("body")).size(), 2u);
    EXPECT_EQ(cart.GetFirstOfCategory(SHash("hair_type")), SHash("bob"));
}

TEST_F(CartTest, PremiumSelectionsArePricedAndNotOwned) {
    Cart cart(Filter({{"body", "dress"}, {"hair_type", "long"}, {"hair_type", "bob"}}), Prices("dress 150\nlong 200\nbob 5\n"), inv);
    // "long" is priced but the person inventory does not own it; "bob" is priced and owned.
    auto premium = cart.GetSelectedPremiumItems();
    ASSERT_EQ(premium.size(), 2u);
    EXPECT_EQ(premium[0].spriteHash, SHash("dress"));
    EXPECT_EQ(premium[1].spriteHash, SHash("long"));
    EXPECT_EQ(cart.GetSelectedPremiumItemsPrice(), 350);

    // Owned bob and unpriced tee take the places of long and dress, so the total falls from 150 +
    // 200 = 350 to 0. The 5 coins for bob must not be charged.
    cart.SelectItem(SHash("hair_type"), SHash("bob"));
    cart.SelectItem(SHashSelector(SHash("body"), SHash("tee")));
    EXPECT_TRUE(cart.GetSelectedPremiumItems().empty());
    EXPECT_EQ(cart.GetSelectedPremiumItemsPrice(), 0);
    // The result follows the filter's order, body before hair_type, although hair_type was
    // selected first above.
    const auto all = cart.GetSelectedItemsAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].spriteHash, SHash("tee"));
    EXPECT_EQ(all[1].spriteHash, SHash("bob"));
}

TEST_F(CartTest, APremiumTotalACoinCountCannotHoldIsAnError) {
    // 2147483647 is the largest signed 32-bit value, and 2 more makes 2147483649. The error quotes
    // that true total, so the sum must be formed in a wider type before it is checked against the
    // limit.
    Cart cart(Filter({{"body", "dress"}, {"hair_type", "long"}}), Prices("dress 2147483647\nlong 2\n"), inv);
    try {
        cart.GetSelectedPremiumItemsPrice();
        FAIL() << "the total wrapped";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Cart: the premium total of 2147483649 coins is more than a coin count holds");
    }
    // Owned bob replaces long, which leaves dress alone at exactly the limit.
    cart.SelectItem(SHash("hair_type"), SHash("bob"));
    EXPECT_EQ(cart.GetSelectedPremiumItemsPrice(), 2147483647) << "the largest total still fits";
}

TEST_F(CartTest, ACategoryOutsideTheFilterIsKeptButNeverReported) {
    Cart cart(Filter({{"body", "tee"}}), Prices(""), inv);
    // wheels is not in the filter: the choice can be read back, but the list of selected items
    // still holds just the body entry.
    cart.SelectItem(SHash("wheels"), SHash("w1"));
    EXPECT_EQ(cart.GetSelectedOfCategory(SHash("wheels")), SHash("w1"));
    EXPECT_EQ(cart.GetSelectedItemsAll().size(), 1u);
    // A category that was neither in the filter nor selected throws; it does not come back as an
    // empty id.
    EXPECT_THROW(cart.GetSelectedOfCategory(SHash("emotion")), Engine::KeyNotFoundError);
    EXPECT_THROW(cart.SelectItem(SHash::None, SHash("x")), Engine::ArgumentError);
    EXPECT_THROW(cart.SelectItem(SHash("body"), SHash::None), Engine::ArgumentError);
}

TEST_F(CartTest, APremiumItemInACategoryTheInventoryLacksFailsWithTheInventorysError) {
    Cart cart(Filter({{"wheels", "w1"}}), Prices("w1 10\n"), inv);
    // The inventory has no wheels category, so it cannot say whether the priced w1 is owned. That
    // is an error and is not taken as "not owned".
    EXPECT_THROW(cart.GetSelectedPremiumItems(), Engine::InvalidProgramError);
}

TEST_F(CartTest, AnEmptyFilterStopsTheVisit) {
    Inventory empty;
    // With nothing owned or for sale there is no first item to start from, so the visit ends in an
    // error and not in an empty cart.
    EXPECT_THROW(Cart(ViewFilterProvider::GetProfileFilter(empty), Prices(""), empty), Engine::InvalidOperationError);
}

TEST_F(CartTest, TheDefaultFilterHoldsTheOwnedItemsThenThoseForSale) {
    ViewFilterProvider provider;
    auto f = provider.GetWardrobeFilter(inv);
    EXPECT_EQ(f.Hash(), SHash("default-game-start"));
    EXPECT_EQ(f.GetCategories(), (std::vector<SHash>{SHash("body"), SHash("hair_type")}));
    // Owned items come first, so a cart opened on this filter starts with something the player
    // already has.
    EXPECT_EQ(f.GetItems(SHash("body")), (std::vector<SHash>{SHash("tee"), SHash("dress")}));
}

TEST_F(CartTest, TheStorysFilterIsFoundByIdOrNamedInTheError) {
    ViewFilterProvider provider;
    Engine::FromJson(R"({"_knownFilters":[{"hashID":{"_str":"date-night"},"groups":[
        {"hash":{"_str":"body"},"items":[{"_str":"dress"}]}]}]})", provider);
    ViewFilterProvider::ActiveFilter = SHash("date-night");
    // A known filter replaces the view of the inventory instead of narrowing it: tee is owned but
    // not shown. Wardrobe and garage use the same active id.
    EXPECT_EQ(provider.GetWardrobeFilter(inv).GetItems(SHash("body")), (std::vector<SHash>{SHash("dress")}));
    EXPECT_EQ(provider.GetGarageFilter(inv).Hash(), SHash("date-night"));
    // An id that is set but unknown must not fall back to the default filter.
    ViewFilterProvider::ActiveFilter = SHash("missing");
    try {
        provider.GetWardrobeFilter(inv);
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "no filter with id missing");
    }
}

TEST_F(CartTest, WithoutAnActiveFilterTheVisitShowsTheStoryProfilesInventory) {
    ViewFilterProvider provider;
    // Without an inventory argument the provider depends on a profile manager, so this check has
    // to stay above the line that creates one.
    EXPECT_THROW(provider.GetWardrobeFilter(), Engine::InvalidProgramError) << "no profile manager";
    Kalvo::Managers::ProfileManager profile;
    Fill(profile.Story().Person(), R"({"cats":[{"hash":{"_str":"hair_type"},"itms":[{"_str":"bob"}]}],
        "premsCanBuy":[{"hash":{"_str":"hair_type"},"itms":[{"_str":"long"}]}]})");
    Fill(profile.Story().Car(), R"({"cats":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w1"}]}]})");
    Engine::ScopedLogCapture log;
    const auto wardrobe = provider.GetWardrobeFilter();
    EXPECT_EQ(wardrobe.Hash(), SHash("default-game-start"));
    // hair_type appears in both the owned and the for-sale list, and the two are joined into one
    // group.
    EXPECT_EQ(wardrobe.GetItems(SHash("hair_type")), (std::vector<SHash>{SHash("bob"), SHash("long")}));
    EXPECT_TRUE(log.Contains("request default wardrobe filter"));
    const auto garage = provider.GetGarageFilter();
    // The garage view draws on the story's car and the wardrobe on its person, so hair_type must
    // not turn up here.
    EXPECT_EQ(garage.GetCategories(), std::vector<SHash>{SHash("wheels")});
    EXPECT_TRUE(log.Contains("request default garage filter"));
    EXPECT_EQ(provider.GetGarageProfileFilter().GetItems(SHash("wheels")), std::vector<SHash>{SHash("w1")});
    EXPECT_EQ(provider.GetWardrobeProfileFilter().CountGroup(), 1);
}
