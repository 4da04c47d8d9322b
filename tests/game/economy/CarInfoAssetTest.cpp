/*
 * Looks up a car's customization items by category and id, on a car parsed from inline JSON.
 * Kestrel() builds a new car on each call, so the tests share no car. GetItem returns a base
 * reference, which the tests cast to the concrete item type to read its fields. The two failing
 * lookups end differently: an unknown item in a known group falls back to another item, while an
 * unknown category throws.
 */
#include "game/economy/CarInfoAsset.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/serialize/JsonReader.h"

using namespace Kalvo::Model::Customization;
using Kalvo::Model::DB::CarInfoAsset;
using Kalvo::Utils::SHash;

namespace {

// Parses the JSON and then calls OnAfterLoad, in that order, so that the hook sees filled groups.
// The two paints are written differently on purpose of coverage: paint_red has its colour as an
// object with r, g, b and a, paint_blue as a plain array and without a smoothness.
CarInfoAsset Kestrel() {
    CarInfoAsset car;
    Engine::FromJson(R"({"_hash":{"_str":"kestrel"},"carModel":"Assets/Prefabs/Cars/kestrel.prefab",
        "wheels":{"_hash":{"_str":"wheels"},"items":[{"_hash":{"_str":"w_stock"},"model":"Assets/Prefabs/Wheels/stock.prefab"},
                                                    {"_hash":{"_str":"w_star"},"model":"Assets/Prefabs/Wheels/star.prefab"}]},
        "exhaust":{"_hash":{"_str":"exhaust"},"items":[{"_hash":{"_str":"ex_none"},"model":""}]},
        "colors":{"_hash":{"_str":"colors"},"items":[
            {"_hash":{"_str":"paint_red"},"bodyColor":{"hash":{"_str":"paint_red"},"color":{"r":1,"g":0,"b":0,"a":1},"smoothness":0.5}},
            {"_hash":{"_str":"paint_blue"},"bodyColor":{"hash":{"_str":"paint_blue"},"color":[0,0,1,1]}}]},
        "lowering":{"_hash":{"_str":"lowering"},"items":[{"_hash":{"_str":"low_street"},"lowering":-0.03}]},
        "performance":{"_hash":{"_str":"performance"},"items":[{"_hash":{"_str":"perf_1"},"performance":1.15}]}})",
                     car);
    car.OnAfterLoad();
    return car;
}

}  // namespace

TEST(CarInfoAsset, FindsItemsByCategoryInEachOfItsFiveGroups) {
    const auto car = Kestrel();
    EXPECT_EQ(car.Hash(), SHash("kestrel"));
    EXPECT_EQ(car.carModel, "Assets/Prefabs/Cars/kestrel.prefab");
    // A dynamic_cast to a reference throws std::bad_cast on the wrong type, so this line also
    // checks which item class the group holds.
    const auto& wheel = dynamic_cast<const WheelItem&>(car.GetItem(SHash("wheels"), SHash("w_star")));
    EXPECT_EQ(wheel.model, "Assets/Prefabs/Wheels/star.prefab");
    EXPECT_TRUE(dynamic_cast<const ExhaustItem&>(car.GetItem(SHash("exhaust"), SHash("ex_none"))).model.empty());
    const auto& blue = dynamic_cast<const ColorItem&>(car.GetItem(SHash("colors"), SHash("paint_blue")));
    EXPECT_EQ(blue.bodyColor.color, Engine::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(dynamic_cast<const LoweringItem&>(car.GetItem(SHash("lowering"), SHash("low_street"))).lowering, -0.03f);
    // This group is found through the constant SHash::Performance, which has to equal the hash of
    // the "performance" id in the JSON.
    EXPECT_FLOAT_EQ(dynamic_cast<const PerformanceItem&>(car.GetItem(SHash::Performance, SHash("perf_1"))).performance, 1.15f);
}

TEST(CarInfoAsset, AColourTheGroupLacksGivesTheFirstColourAndAnErrorLine) {
    const auto car = Kestrel();
    Engine::ScopedLogCapture log;
    // The colours group exists but has no paint_gold. The result is paint_red, the first entry,
    // recognizable by its smoothness of 0.5.
    const auto& item = car.GetItem(SHash("colors"), SHash("paint_gold"));
    EXPECT_EQ(item.Hash(), SHash("paint_red"));
    EXPECT_FLOAT_EQ(dynamic_cast<const ColorItem&>(item).bodyColor.smoothness, 0.5f);
    EXPECT_TRUE(log.Contains("kestrel/colors")) << "the message names the car's group";
    EXPECT_TRUE(log.Contains("paint_gold"));
}

TEST(CarInfoAsset, ACategoryOfNoGroupIsAnInvalidProgramError) {
    const auto car = Kestrel();
    try {
        car.GetItem(SHash("hair_type"), SHash("bob"));
        // Reached when GetItem returns normally, so a lookup that does not throw fails the test.
        FAIL();
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Group: hair_type Item: bob");
    }
}

TEST(CarInfoAsset, AnAssetWithoutAnIdFailsValidation) {
    Engine::ScopedLogCapture log;
    EXPECT_TRUE(Kestrel().Validate());
    // A default-constructed asset has no id, which is the condition that Validate reports in the
    // log.
    EXPECT_FALSE(CarInfoAsset().Validate());
    EXPECT_TRUE(log.Contains("unset hash in asset (ping)"));
}
