/*
 * Round-trips records through the JSON writer and reader. Both walk the same Fields method, in
 * which each call pairs a key with a member, so one list settles the output order and the keys
 * looked up on reading. Reading changes a member when the text holds a fitting value for it and
 * otherwise leaves it alone; text that is broken or not an object throws.
 */
#include <gtest/gtest.h>

#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

namespace {

// B is 3 rather than 1, so the expected "kind":3 shows that the underlying value is written, not
// the position.
enum class EKind { A = 0, B = 3 };

struct Inner {
    std::string name;
    float weight = 0;
    void Fields(Engine::Visitor& v) { v("name", name)("weight", weight); }
};

struct Record {
    int coins = 0;
    bool flag = false;
    EKind kind = EKind::A;
    std::string text;
    std::vector<Inner> items;
    std::vector<int> numbers;
    void Fields(Engine::Visitor& v) {
        v("coins", coins)("flag", flag)("kind", kind)("text", text)("items", items)("numbers", numbers);
    }
};

TEST(JsonVisitor, WritesCompactJsonInDeclaredOrderAndReadsItBack) {
    Record r{5, true, EKind::B, "say \"hi\"\n", {{"a", 0.5f}, {"b", 2}}, {1, 2, 3}};
    std::string json = Engine::ToJson(r);
    EXPECT_EQ(json,
              R"({"coins":5,"flag":true,"kind":3,"text":"say \"hi\"\n","items":[{"name":"a","weight":0.5},)"
              R"({"name":"b","weight":2.0}],"numbers":[1,2,3]})");
    Record back;
    Engine::FromJson(json, back);
    EXPECT_EQ(Engine::ToJson(back), json);
}

TEST(JsonVisitor, MissingKeysKeepTheirValueAndUnknownOrMistypedKeysAreIgnored) {
    Record r;
    r.coins = 7;
    // The 4 is no object, yet it still takes a place in the list: items ends with two elements,
    // the second left at its defaults.
    Engine::FromJson(R"({"unknown":1,"flag":"yes","text":"t","items":[{"name":"x"}, 4]})", r);
    EXPECT_EQ(r.coins, 7);
    EXPECT_FALSE(r.flag);
    EXPECT_EQ(r.text, "t");
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].name, "x");
    EXPECT_EQ(r.items[1].name, "");
}

TEST(JsonVisitor, MalformedTextIsAnArgumentError) {
    Record r;
    EXPECT_THROW(Engine::FromJson("{\"coins\":", r), Engine::ArgumentError);
    EXPECT_THROW(Engine::FromJson("[1]", r), Engine::ArgumentError);
}

}  // namespace

TEST(JsonVisitor, NumbersAFieldCannotHoldLeaveItAsItWas) {
    struct Small {
        int count = 4;
        std::uint8_t level = 2;
        std::int64_t big = 1;
        void Fields(Engine::Visitor& v) { v("count", count)("level", level)("big", big); }
    };
    Small s;
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5; -1 would wrap to 255 in a
    // byte. Both results differ from the starting values, so a silent conversion would show.
    Engine::FromJson(R"({"count": 4294967301, "level": -1, "big": 1e300})", s);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.big, 1);
    Engine::FromJson(R"({"count": -7, "level": 255, "big": 3.9})", s);
    EXPECT_EQ(s.count, -7);
    EXPECT_EQ(s.level, 255);
    EXPECT_EQ(s.big, 1);  // a fraction is not a whole number
    // Written with an exponent but whole, so it is taken as 300.
    Engine::FromJson(R"({"big": 3e2})", s);
    EXPECT_EQ(s.big, 300);
}
