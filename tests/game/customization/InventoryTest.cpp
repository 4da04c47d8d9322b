/*
 * Checks the rules of the player's inventory: what is owned, what is worn, which premium items
 * have been seen, and when a change is announced. Items are added to categories and equipped from
 * them, and the whole state travels through snapshots, which also convert an older hair layout
 * while loading. The last tests cover the category and item selectors and the fallback of a
 * customization group.
 */
#include "game/customization/Inventory.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/customization/CustomizationGroup.h"
#include "game/customization/SHashSelectorsDiff.h"

using namespace Kalvo::Model::Customization;
using Kalvo::Utils::SHash;

namespace {

const SHash kWheels("wheels"), kRims("rims"), kGold("w_gold"), kSteel("w_steel");

// The handler captures `this`, so an instance must stay where it was built. The connection is
// declared last and is therefore destroyed before the counter and the inventory it refers to.
struct Counted {
    Inventory inv;
    int changes = 0;
    Engine::Connection c = inv.OnChanged.Connect([this] { ++changes; });
};

TEST(Inventory, AddingAnItemTwiceKeepsOneEntryButRaisesTheEventEachTime) {
    Counted t;
    t.inv.AddItem(kWheels, kSteel);
    t.inv.AddItem(SHashSelector(kWheels, kSteel));
    EXPECT_EQ(t.changes, 2);
    ASSERT_EQ(t.inv.GetOwnedItems().size(), 1u);
    EXPECT_EQ(t.inv.GetOwnedItems()[0], SHashSelector(kWheels, kSteel));
    EXPECT_TRUE(t.inv.HasItem(kSteel));
    EXPECT_TRUE(t.inv.ItemOwned(kWheels, kSteel));
    EXPECT_FALSE(t.inv.HasItem(kGold));
    EXPECT_EQ(t.inv.GetEquippedItem(kWheels), SHash::None);
}

// The two failures have different types: a missing category is an InvalidProgramError, an item not
// owned in an existing category an InvalidOperationError. FAIL returns from the test when the call
// does not throw.
TEST(Inventory, EquippingNeedsAnOwnedItemAndAnExistingCategory) {
    Counted t;
    try {
        t.inv.EquipItem(kWheels, kSteel);
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "no category 'wheels' found");
    }
    t.inv.AddItem(kWheels, kSteel);
    try {
        t.inv.EquipItem(kWheels, kGold);
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Category 'wheels' no item with hash 'w_gold'");
    }
    // Only the AddItem has been counted; the failed attempts to equip raised no event.
    EXPECT_EQ(t.changes, 1);
    EXPECT_EQ(t.inv.GetEquippedItem(kWheels), SHash::None);
    t.inv.EquipItem(kWheels, kSteel);
    EXPECT_EQ(t.changes, 2);
    EXPECT_EQ(t.inv.GetEquippedItem(kWheels), kSteel);
    // Asking with a category throws when that category is absent, while the search by item alone
    // just answers false.
    EXPECT_THROW(t.inv.HasItem(kRims, kSteel), Engine::InvalidProgramError);
    EXPECT_THROW(t.inv.GetEquippedItem(kRims), Engine::InvalidProgramError);
    EXPECT_THROW(t.inv.AppendCategory(SHash::None), Engine::ArgumentError);
}

TEST(Inventory, EquippedItemsListEveryCategoryWithNoneWhereNothingIsWorn) {
    Inventory inv;
    inv.AddItem(kWheels, kSteel);
    inv.EquipItem(kWheels, kSteel);
    inv.AddItem(kRims, kGold);
    EXPECT_EQ(inv.GetEquippedItemAll(),
              (std::vector<SHashSelector>{{kWheels, kSteel}, {kRims, SHash::None}}));
}

// Offers two premium items under wheels and leaves the owned categories empty.
InventorySnapshot WithPremiums() {
    InventorySnapshot s;
    s.ownr = SHash("car_1");
    InventoryCategoryBase offered(kWheels);
    offered.AddItem(kGold);
    offered.AddItem(SHash("w_chrome"));
    s.premsCanBuy = {offered};
    return s;
}

TEST(Inventory, BuyingASeenPremiumItemTakesItOffTheOffer) {
    Counted t;
    t.inv.ApplySnapshot(WithPremiums());
    EXPECT_EQ(t.changes, 0);
    EXPECT_EQ(t.inv.GetOwner(), SHash("car_1"));
    EXPECT_EQ(t.inv.GetOwnedItems().size(), 2u);  // only seen premiums so far
    EXPECT_TRUE(t.inv.HasPremiumSeenItem(kWheels, kGold));
    EXPECT_FALSE(t.inv.HasPremiumSeenItem(kRims, kGold));
    // The two similarly named queries differ on a missing category: HasPremiumSeenItem answers
    // false, HasSeenPremiumItem throws.
    EXPECT_THROW(t.inv.HasSeenPremiumItem(kRims, kGold), Engine::InvalidProgramError);

    t.inv.AddItem(kWheels, kGold);
    EXPECT_FALSE(t.inv.HasSeenPremiumItem(kWheels, kGold));
    auto owned = t.inv.GetOwnedItems();
    EXPECT_EQ(std::count(owned.begin(), owned.end(), SHashSelector(kWheels, kGold)), 1);
    // The gold wheels move from the offer to the owned items, so the total stays at 2: gold owned,
    // chrome still only seen.
    EXPECT_EQ(owned.size(), 2u);
    t.inv.RemoveSeenPremiumItem(kRims, kGold);  // absent: nothing happens
    t.inv.SetOwner(SHash("car_2"));
    EXPECT_EQ(t.changes, 2);
}

TEST(Inventory, SnapshotsRoundTripThroughTheSaveFormat) {
    Inventory inv;
    inv.ApplySnapshot(WithPremiums());
    inv.AddItem(kWheels, kSteel);
    inv.EquipItem(kWheels, kSteel);
    inv.AddItem(kRims, kGold);
    auto snap = inv.TakeSnapshot();
    const std::string json = Engine::ToJson(snap);
    // Pins the save format: field names, their order, and None written as an empty "_str". The
    // gold item was added under rims, so the one offered under wheels stays on offer; the two are
    // matched by category as well as item.
    EXPECT_EQ(json,
              R"({"ownr":{"_str":"car_1"},"cats":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w_steel"}],)"
              R"("eqpd":{"_str":"w_steel"}},{"hash":{"_str":"rims"},"itms":[{"_str":"w_gold"}],"eqpd":{"_str":""}}],)"
              R"("premsCanBuy":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w_gold"},{"_str":"w_chrome"}]}]})");
    InventorySnapshot back;
    Engine::FromJson(json, back);
    Inventory other;
    other.ApplySnapshot(back);
    EXPECT_EQ(other.TakeSnapshot(), snap);

    Inventory empty;
    empty.AddItem(kWheels, kSteel);
    InventorySnapshot bare;
    Engine::FromJson(R"({"ownr":{"_str":"x"}})", bare);
    // A snapshot replaces the content and does not merge with it. This one names only an owner, so
    // the wheels added before are gone.
    empty.ApplySnapshot(bare);
    EXPECT_TRUE(empty.categories().empty());
    EXPECT_TRUE(empty.premiumSeenCategories().empty());
}

// Builds the old layout with hair between race and body. The equipped name must also be among
// `items`, as a category equips only what it holds; null leaves nothing equipped.
InventorySnapshot Hair(std::vector<const char*> items, const char* equipped) {
    InventorySnapshot s;
    InventoryCategory race(SHash::Race);
    race.AddItem(SHash("white"));
    InventoryCategory hair(SHash::Hair);
    for (auto* i : items) hair.AddItem(SHash(i));
    if (equipped) hair.EquipItem(SHash(equipped));
    InventoryCategory body(SHash::Body);
    s.cats = {race, hair, body};
    return s;
}

// The equipped name is cut at its last underscore, so "very_long_red" gives "very_long" and "red".
// Hair is removed and the two new categories go to the end: 3 - 1 + 2 = 4. The colour list holds
// just the equipped colour; "short_black" adds nothing to it.
TEST(Inventory, TheOldHairLayoutIsSplitIntoHairColourAndHairType) {
    struct Case {
        const char* equipped;
        const char* type;
        const char* colour;
    };
    for (Case c : {Case{"long_brown", "long", "brown"}, Case{"very_long_red", "very_long", "red"}}) {
        SCOPED_TRACE(c.equipped);
        Engine::ScopedLogCapture log;
        Inventory inv;
        inv.ApplySnapshot(Hair({"short_black", c.equipped}, c.equipped));
        const auto& cats = inv.categories();
        ASSERT_EQ(cats.size(), 4u);
        EXPECT_EQ(cats[0].hash, SHash::Race);
        EXPECT_EQ(cats[1].hash, SHash::Body);
        EXPECT_EQ(cats[2].hash, SHash::HairColor);
        EXPECT_EQ(cats[2].itms, std::vector<SHash>{SHash(c.colour)});
        EXPECT_EQ(cats[2].eqpd, SHash(c.colour));
        EXPECT_EQ(cats[3].hash, SHash::HairType);
        EXPECT_EQ(cats[3].eqpd, SHash(c.type));
        EXPECT_FALSE(inv.HasCategory(SHash::Hair));
        EXPECT_TRUE(log.Contains(std::string("Inventory: Snapshot Patch '") + c.type + "' '" + c.colour + "'"));
    }
}

// In turn: nothing equipped, no underscore, an empty type, an empty colour. "x_y" could be cut but
// is not worn, and it is the worn item that decides.
TEST(Inventory, HairThatCannotBeSplitLoadsUnchanged) {
    for (const char* equipped : {static_cast<const char*>(nullptr), "bald", "_red", "long_"}) {
        SCOPED_TRACE(equipped ? equipped : "(none)");
        auto snap = equipped ? Hair({"x_y", equipped}, equipped) : Hair({"x_y"}, nullptr);
        Inventory inv;
        inv.ApplySnapshot(snap);
        EXPECT_EQ(inv.TakeSnapshot().cats, snap.cats);
    }
}

TEST(SHashSelector, AnEmptyItemTextIsNoneAndTheGroupMustBeSet) {
    SHashSelector s("hair", "");
    EXPECT_TRUE(s.IsValid());
    EXPECT_FALSE(s.IsComplete());
    EXPECT_EQ(s.spriteHash, SHash::None);
    EXPECT_THROW(SHashSelector("", "x"), Engine::ArgumentError);
    SHashSelectorsDiff diff(SHash("hair"), {SHash("a"), SHash("b")});
    diff.AddSelector(SHash("hair"), SHash("a"));
    // The constructor makes one selector for each of the two items, and the repeated "a" is kept
    // as a third.
    ASSERT_EQ(diff.Count(), 3u);
    EXPECT_EQ(diff[2], SHashSelector("hair", "a"));
    EXPECT_EQ(SHashSelectorsDiff().Count(), 0u);
}

struct Wheel : CustomizationItem {
    using CustomizationItem::CustomizationItem;
};

// The fallback is the first item in list order, so reordering a group changes what a missing item
// turns into.
TEST(CustomizationGroup, AMissingItemFallsBackToTheFirstWithAnErrorLine) {
    CustomizationGroup<Wheel> group;
    group.name = "wheels_group";
    group.items = {Wheel(SHash("w1")), Wheel(SHash("w2"))};
    EXPECT_EQ(group.GetItem(SHash("w2")).Hash(), SHash("w2"));
    Engine::ScopedLogCapture log;
    EXPECT_EQ(group.GetItem(SHash("w9")).Hash(), SHash("w1"));
    EXPECT_TRUE(log.Contains("Asset 'wheels_group' does not contain item 'w9'. Returning firs (w1)"));
}

}  // namespace
