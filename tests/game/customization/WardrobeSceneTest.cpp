#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/render/TerminalRenderer.h"
#include "game/customization/Cart.h"
#include "game/customization/Inventory.h"
#include "tests/game/customization/WardrobeScreen.h"

using Kalvo::Utils::SHash;

namespace {

class WardrobeSceneTest : public KalvoTest::WardrobeScreen {
protected:
    Kalvo::Model::Customization::Inventory& Hero() { return Story().Person(); }
    SHash Equipped(const char* cat) { return Hero().GetEquippedItem(SHash(cat)); }
    // What the hero's state (the dialog screen's portrait too) wears in a sprite group.
    SHash Worn(const char* group) {
        for (const auto& s : persons->GetState(SHash("hero")).Selectors())
            if (s.groupHash == SHash(group)) return s.spriteHash;
        return SHash::None;
    }
    // Steps the open category's stepper until it shows `item`.
    void StepTo(const std::string& item) {
        for (int i = 0; i < 6 && !Shows("|" + item + "|"); ++i) ASSERT_TRUE(Press("Next")) << ScreenText();
        ASSERT_TRUE(Shows("|" + item + "|")) << ScreenText();
    }
};

}  // namespace

TEST_F(WardrobeSceneTest, EachCategoryStartsAtTheEquippedItemAndEveryStepIsOnTheHeroAtOnce) {
    Open();
    // The story visit: its three categories, clothes first at the equipped hoodie; no back button.
    EXPECT_EQ(ScreenText().rfind("Clothes|", 0), 0u) << ScreenText();  // the open category's title
    EXPECT_TRUE(Shows("Grey hoodie|1 / 4|")) << ScreenText();
    EXPECT_TRUE(Shows("[Hairstyle]|[Hair colour]|")) << ScreenText();
    EXPECT_FALSE(Shows("[Back]"));
    EXPECT_EQ(Layer("clothes"), "Art/persons/hero-fair/clothes/hoodie_grey.png");
    EXPECT_EQ(Layer("hair"), "Art/persons/hero-fair/hair/bob_black.png");
    EXPECT_EQ(Layer("emotion"), "");  // a neutral face while dressing

    StepTo("Tank top");
    EXPECT_EQ(Layer("clothes"), "Art/persons/hero-fair/clothes/tank_white.png");
    // A hair colour picks the hair sprite of the selected style and the tapped colour.
    ASSERT_TRUE(Press("Hair colour"));
    EXPECT_EQ(ScreenText().rfind("Hair colour|", 0), 0u) << ScreenText();
    EXPECT_TRUE(Shows("|Black|1 / 4|")) << ScreenText();
    StepTo("Copper");
    EXPECT_EQ(Layer("hair"), "Art/persons/hero-fair/hair/bob_copper.png");
    ASSERT_TRUE(Press("Hairstyle"));
    StepTo("Long");
    EXPECT_EQ(Layer("hair"), "Art/persons/hero-fair/hair/long_copper.png");
    // Back on clothes the stepper stands on the item tried on.
    ASSERT_TRUE(Press("Clothes"));
    EXPECT_TRUE(Shows("Tank top|4 / 4|")) << ScreenText();

    // Done equips the whole look in the person inventory and leaves.
    ASSERT_TRUE(Press("Done"));
    EXPECT_TRUE(manager().exited());
    EXPECT_EQ(Equipped("clothes"), SHash("tank_white"));
    EXPECT_EQ(Equipped("hair_type"), SHash("long"));
    EXPECT_EQ(Equipped("hair_color"), SHash("copper"));
}

TEST_F(WardrobeSceneTest, ThePreviousArrowWrapsFromTheFirstItemToTheLast) {
    Open();
    ASSERT_TRUE(Press("Previous"));
    EXPECT_TRUE(Shows("Tank top|4 / 4|")) << ScreenText();
    ASSERT_TRUE(Press("Next"));
    EXPECT_TRUE(Shows("Grey hoodie|1 / 4|")) << ScreenText();
}

// Buy-now with or without enough coins for the 150-coin racing suit.
class WardrobeBuyNowTest : public WardrobeSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(WardrobeBuyNowTest, PaysOnePremiumItemOnlyWithEnoughCoinsAndOffersNothingOwned) {
    const int coins = GetParam();
    const bool enough = coins >= 150;
    Open(coins);
    // Owned items offer nothing; a premium one shows its price and counts on Done.
    EXPECT_FALSE(Shows("[Buy now"));
    StepTo("Racing suit");
    EXPECT_TRUE(Shows("PREMIUM|Racing suit|3 / 4|")) << ScreenText();
    EXPECT_TRUE(Shows("[Done]|1|Buy for|150|[Buy now]|")) << ScreenText();
    ASSERT_TRUE(Press("Buy now"));
    Run(30);
    EXPECT_EQ(Hero().HasItem(SHash("clothes"), SHash("racing_suit")), enough);
    EXPECT_EQ(Coins(), enough ? coins - 150 : coins);
    if (enough) {
        // Owned now: the offer and the count go; the item is not worn until Done.
        EXPECT_TRUE(Press("OK")) << ScreenText();
        EXPECT_FALSE(Shows("[Buy now]")) << ScreenText();
        EXPECT_FALSE(Shows("PREMIUM")) << ScreenText();
        EXPECT_FALSE(Shows("[Done]|1|")) << ScreenText();
        EXPECT_FALSE(Hero().HasPremiumSeenItem(SHash("clothes"), SHash("racing_suit")));
        EXPECT_EQ(Equipped("clothes"), SHash("hoodie_grey"));
    } else {
        EXPECT_TRUE(Shows("Not enough coins")) << ScreenText();
        ASSERT_TRUE(Press("Later"));
        EXPECT_TRUE(Shows("[Buy now]")) << ScreenText();
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, WardrobeBuyNowTest, ::testing::Values(150, 149));

TEST_F(WardrobeSceneTest, DoneWithPremiumSelectionsAsksToBuyThemAllAndLeavesOnlyOncePaid) {
    Open(100);
    StepTo("Leather jacket");           // 90
    ASSERT_TRUE(Press("Hair colour"));
    StepTo("Blue");                     // 40
    ASSERT_TRUE(Press("Done"));
    EXPECT_TRUE(Shows("Buy all 2 premium items for 130?")) << ScreenText();
    // Too few coins: the popup, nothing bought, the visit goes on.
    ASSERT_TRUE(Press("Buy all"));
    EXPECT_TRUE(Shows("Not enough coins")) << ScreenText();
    ASSERT_TRUE(Press("Later"));
    EXPECT_FALSE(manager().exited());
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Hero().HasItem(SHash("clothes"), SHash("jacket_leather")));
    // With enough: both owned and worn, the coins spent, the visit over.
    Await(User().TryAddCoinsAsync(30));
    ASSERT_TRUE(Press("Done"));
    ASSERT_TRUE(Press("Buy all"));
    EXPECT_TRUE(manager().exited());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Equipped("clothes"), SHash("jacket_leather"));
    EXPECT_EQ(Equipped("hair_color"), SHash("blue"));
}

TEST_F(WardrobeSceneTest, FromTheMenuBackLeavesTheInventoryAndTheHerosLookAsTheyWere) {
    Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash::None;
    Kalvo::View::Customization::CustomizationUI::IsOpenedViaGameplayMenu = true;
    Await(persons->FetchAsync(SHash("hero")));
    persons->GetState(SHash("hero")).ChangeState(SHash::Face, SHash("smile"));
    Open();
    EXPECT_FALSE(Kalvo::View::Customization::CustomizationUI::IsOpenedViaGameplayMenu);
    // Everything the hero owns or may buy, race and body included.
    EXPECT_EQ(ScreenText().rfind("Look|", 0), 0u) << ScreenText();
    EXPECT_TRUE(Shows("[Back]|[Body]|[Clothes]|[Hairstyle]|[Hair colour]|Fair|1 / 3|")) << ScreenText();
    // A race tap swaps the hero's artwork at once (and is the inventory's at once, as race changes are).
    ASSERT_TRUE(Press("Next"));
    Run(30);
    EXPECT_EQ(Layer("body"), "Art/persons/hero-olive/body/body_slim.png");
    EXPECT_EQ(Equipped("race"), SHash("olive"));
    ASSERT_TRUE(Press("Clothes"));
    StepTo("Racing suit");
    ASSERT_TRUE(Press("Back"));
    EXPECT_TRUE(manager().exited());
    EXPECT_EQ(Equipped("clothes"), SHash("hoodie_grey"));
    EXPECT_EQ(Worn("clothes"), SHash("hoodie_grey"));
    EXPECT_EQ(persons->GetState(SHash("hero")).GetEmotionHash(), SHash("smile"));
}

TEST_F(WardrobeSceneTest, ASetUpFailureFailsTheStorysCommandInsteadOfLeavingItWaiting) {
    // The finale's filter offers a body: this hero's inventory has no such category.
    Hero().ApplySnapshot([&] {
        auto snap = Hero().TakeSnapshot();
        std::erase_if(snap.cats, [](const auto& c) { return c.hash == SHash("body"); });
        return snap;
    }());
    Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash("wf_ep3_finale");
    Open();
    auto visit = manager().ExecuteAsync({});
    Run([&] { return visit.IsCompleted(); });
    ASSERT_TRUE(visit.IsCompleted());
    EXPECT_THROW(visit.Result(), Engine::InvalidProgramError);
}

TEST_F(WardrobeSceneTest, EveryItemVisiblyChangesTheHeroInTheWindow) {
    Open(250, true);
    const Engine::ScreenRect figure = screen().Person()->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    Engine::RgbaImage before = Shoot("wardrobe_hoodie");
    // One step in each category: a premium jacket with its price tag, a hairstyle, a hair colour.
    ASSERT_TRUE(Press("Next"));
    Engine::RgbaImage jacket = Shoot("wardrobe");
    ASSERT_TRUE(Press("Hairstyle"));
    ASSERT_TRUE(Press("Next"));
    Engine::RgbaImage hair = Shoot("wardrobe_hair");
    ASSERT_TRUE(Press("Hair colour"));
    ASSERT_TRUE(Press("Next"));
    Engine::RgbaImage colour = Shoot("wardrobe_colour");
    // Pixels of the figure that a step changed (the sway has settled by each shot).
    auto changed = [&](const Engine::RgbaImage& a, const Engine::RgbaImage& b) {
        int n = 0;
        for (int y = static_cast<int>(figure.y); y < static_cast<int>(figure.y + figure.h); ++y)
            for (int x = static_cast<int>(figure.x); x < static_cast<int>(figure.x + figure.w); ++x) {
                const unsigned char *p = a.at(x, y), *q = b.at(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++n;
            }
        return n;
    };
    EXPECT_GT(changed(before, jacket), 4000);
    EXPECT_GT(changed(jacket, hair), 1500);
    EXPECT_GT(changed(hair, colour), 1500);
}

TEST_F(WardrobeSceneTest, TheTerminalListsTheWardrobeByNumbers) {
    Open(100);
    StepTo("Racing suit");
    const std::string text = Engine::TerminalRenderer::Describe(KalvoTest::ReadScreen().screen, 540.f * 960.f);
    // The category, the item with its marker and place, the price, then every control by number.
    for (const char* expected : {"Clothes", "PREMIUM", "Racing suit", "3 / 4", "Buy for\n150", "1. Store", "2. Hairstyle",
                                 "3. Hair colour", "4. Previous", "5. Next", "6. Done", "7. Buy now"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}
