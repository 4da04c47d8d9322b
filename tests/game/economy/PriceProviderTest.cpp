/*
 * Pins down how price list text becomes prices: one item per line, an id and an optional whole
 * number separated by blanks. FromText hands over the text and runs OnAfterLoad, where bad prices
 * are reported. Tests that expect an error take these two steps themselves, so that the exception
 * is tied to OnAfterLoad. Prices are then looked up by hash or by a selector.
 */
#include "game/economy/PriceProvider.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"

using Kalvo::Model::DB::PriceProvider;
using Kalvo::Utils::SHash;

namespace {

PriceProvider FromText(std::string text) {
    PriceProvider p;
    p.LoadText(std::move(text));
    p.OnAfterLoad();
    return p;
}

// GetPrice accepts this test-local type, so it depends on the fields of a selector and not on one
// particular class.
struct Selector {
    SHash groupHash, spriteHash;
};

}  // namespace

TEST(PriceProvider, TheFirstLineOfAnIdWinsAndAnIdAloneCosts999) {
    // The second jacket line does not replace the first, so the price stays 150 and not 90.
    auto p = FromText("jacket 150\nhat\njacket 90\n");
    EXPECT_EQ(p.GetPrice(SHash("jacket")), 150);
    EXPECT_EQ(p.GetPrice(SHash("hat")), 999);
    EXPECT_TRUE(p.HasItem(SHash("hat")));
    EXPECT_FALSE(p.HasItem(SHash("Hat"))) << "ids are case-sensitive";
}

TEST(PriceProvider, ReadsLinesLeniently) {
    // Covers leading and repeated blanks, a tab, a carriage return, empty lines and a plus sign.
    // The line with three fields is skipped without an error, and none of its words becomes an
    // item.
    auto p = FromText("\n  wheels_a   300  \r\nthree fields here\n\n\texhaust_b 0\ncolor_red +25\n");
    EXPECT_EQ(p.GetPrice(SHash("wheels_a")), 300);
    EXPECT_EQ(p.GetPrice(SHash("exhaust_b")), 0);
    EXPECT_EQ(p.GetPrice(SHash("color_red")), 25);
    EXPECT_FALSE(p.HasItem(SHash("three")));
    EXPECT_FALSE(p.HasItem(SHash("fields")));
}

TEST(PriceProvider, AnItemWithoutPriceIsAMissingKey) {
    auto p = FromText("a 1\n");
    EXPECT_THROW(p.GetPrice(SHash("b")), Engine::KeyNotFoundError);
    EXPECT_FALSE(p.HasItem(SHash("b")));
}

TEST(PriceProvider, APriceThatIsNotAWholeNumberFailsTheBuild) {
    // In turn: a fraction, a word, trailing letters, a number too large for a 32-bit int, and a
    // sign without digits.
    for (const char* bad : {"a 1.5\n", "a ten\n", "a 12x\n", "a 99999999999999\n", "a -\n"}) {
        PriceProvider p;
        p.LoadText(bad);
        EXPECT_THROW(p.OnAfterLoad(), Engine::ArgumentError) << bad;
    }
}

TEST(PriceProvider, ANegativePriceFailsTheLoadNamingItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a 5\n\nb -5\n", "price list line 3: the price of item 'b' is negative (-5)"},
        {"  c   -1  \r\n", "price list line 1: the price of item 'c' is negative (-1)"},
        {"a 5\nd 1.5", "price list line 2: '1.5' is not a whole number (item 'd')"},
    };
    for (const Case& c : cases) {
        PriceProvider p;
        p.LoadText(c.text);
        try {
            p.OnAfterLoad();
            // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const Engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(FromText("z -0\n").GetPrice(SHash("z")), 0) << "minus zero is no negative price";
}

TEST(PriceProvider, PricesBySelectorIgnoreTheCategory) {
    auto p = FromText("red 40\n");
    EXPECT_EQ(p.GetPrice(Selector{SHash("colors"), SHash("red")}), 40);
    EXPECT_EQ(p.GetPrice(Selector{SHash("dress"), SHash("red")}), 40);
}

TEST(PriceProvider, ReadsTheJsonFormWithTheListInline) {
    PriceProvider p;
    // The list arrives in the premList field, so no LoadText call is needed; OnAfterLoad parses it
    // by the same rules, including 999 for an id alone.
    Engine::FromJson(R"({"_hash":{"_str":"prices"},"premList":"a 5\nb"})", p);
    p.OnAfterLoad();
    EXPECT_EQ(p.Hash(), SHash("prices"));
    EXPECT_EQ(p.GetPrice(SHash("a")), 5);
    EXPECT_EQ(p.GetPrice(SHash("b")), 999);
}
