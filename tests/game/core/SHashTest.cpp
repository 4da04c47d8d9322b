/*
 * SHash is pinned down as a value type over text: comparison, the empty value, refused input, and
 * a JSON round trip that ends in a hash map lookup.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/core/SHash.h"

using Kalvo::Utils::SHash;

namespace {

struct Holder {
    SHash id;
    void Fields(Engine::Visitor& v) { v("id", id); }
};

TEST(SHash, ComparesByTextCaseSensitively) {
    EXPECT_EQ(SHash("hair"), SHash::Hair);
    EXPECT_NE(SHash("Hair"), SHash::Hair);
    // The constant's name and its text differ, and it is the text that is compared and saved.
    EXPECT_EQ(SHash::Face.ToString(), "emotion");
    EXPECT_TRUE(SHash::None == SHash());
    EXPECT_FALSE(SHash::None.IsValid());
    EXPECT_EQ(SHash::None.ToString(), "");
    EXPECT_NE(SHash::None, SHash::Race);
}

TEST(SHash, NullOrEmptyTextIsRefused) {
    EXPECT_THROW(SHash(""), Engine::ArgumentError);
    try {
        SHash(static_cast<const char*>(nullptr));
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "is null");
    }
    // One empty entry fails the whole list, even after a good one.
    EXPECT_THROW(SHash::GetMany({"a", ""}), Engine::ArgumentError);
}

TEST(SHash, SerializesOnlyItsTextAndReadsBackEqual) {
    Holder h{SHash("smile")};
    std::string json = Engine::ToJson(h);
    EXPECT_EQ(json, R"({"id":{"_str":"smile"}})");
    Holder back;
    Engine::FromJson(json, back);
    EXPECT_EQ(back.id, SHash("smile"));
    // Equality is not enough after reading back: a freshly built key must also hash to the same
    // bucket.
    std::unordered_map<SHash, int> map{{back.id, 1}};
    EXPECT_EQ(map.at(SHash("smile")), 1);
}

}  // namespace
