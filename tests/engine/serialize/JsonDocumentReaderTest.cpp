// The document reader follows the DOM reader's rules exactly; the store reads every save with it.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/serialize/JsonDocumentReader.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "tests/engine/serialize/ReadThrough.h"

namespace {

struct ParsedItem {
    std::string name;
    // Starts at a value the texts never supply, so an item whose weight was missing or mistyped
    // can be told from one that was read.
    float weight = -1;
    std::vector<std::int64_t> marks;
    void Fields(Engine::Visitor& v) { v("name", name)("weight", weight)("marks", marks); }
};

// Covers the kinds of field a reader must handle: integers of several widths, a flag, a decimal,
// text, a list of nested records, a fixed array and a vector.
struct Sample {
    int coins = 7;
    std::int64_t big = 5;
    std::uint8_t level = 2;
    bool flag = false;
    double ratio = 0.5;
    std::string text = "keep";
    std::vector<ParsedItem> items;
    // The size is fixed at two, so a shorter array such as [4] and a longer one such as [1,2,3]
    // both have to be dealt with.
    std::array<int, 2> pair{9, 9};
    Engine::Vector3 position{1, 2, 3};
    void Fields(Engine::Visitor& v) {
        v("coins", coins)("big", big)("level", level)("flag", flag)("ratio", ratio)("text", text)("items", items)(
            "pair", pair)("position", position);
    }
};

Sample ThroughDom(const std::string& text) { return EngineTesting::ThroughDom<Sample>(text); }
Sample ThroughDocument(const std::string& text) { return EngineTesting::ThroughDocument<Sample>(text); }

TEST(JsonDocumentReader, ReadsEveryShapeAsTheDomReaderDoes) {
    // Compares the two readers only with each other, by writing both results back to JSON; the
    // next test pins actual values. Some numbers are chosen to expose silent narrowing: 4294967301
    // is 2^32 + 5, which a plain cast to 32 bits could turn into 5.
    for (const char* text : {
             R"({})",
             R"({"coins":3,"big":-9,"level":200,"flag":true,"ratio":2,"text":"t\u00e9","items":[{"name":"a","weight":1.5,"marks":[1,2]},{"name":"b"}],"pair":[4],"position":{"x":7,"z":8}})",
             // Mistyped values are skipped, unknown keys ignored, array elements of the wrong kind left empty.
             R"({"coins":"3","flag":1,"ratio":"x","text":4,"items":[5,{"weight":"w","marks":[true,null,3.7]}],"pair":{"a":1},"extra":{"x":[1]}})",
             // Numbers a field cannot hold leave it, fractions too; booleans are 0 and 1.
             R"({"coins":4294967301,"big":1e300,"level":-1,"items":[{"marks":[false,-2.9,1e19]}]})",
             R"({"big":18446744073709551615,"coins":-7})",
             // The last of duplicate keys counts; arrays may be shorter or longer than the field.
             R"({"coins":1,"coins":2,"text":"a","text":"b","pair":[1,2,3],"position":[4,5]})",
             R"({"items":[],"position":[],"pair":[]})",
             R"({"items":{"name":"not an array"},"position":"up"})",
         }) {
        SCOPED_TRACE(text);
        Sample dom = ThroughDom(text), doc = ThroughDocument(text);
        EXPECT_EQ(Engine::ToJson(doc), Engine::ToJson(dom));
    }
}

TEST(JsonDocumentReader, LeavesNumbersAboveTheIntegerRangeAsTheyWere) {
    // The first number is 2^64 - 1 and the second 2^63, one above the largest signed 64-bit value.
    const Sample s = ThroughDocument(R"({"big":18446744073709551615,"items":[{"marks":[9223372036854775808]}]})");
    EXPECT_EQ(s.big, 5);
    ASSERT_EQ(s.items.size(), 1u);
    ASSERT_EQ(s.items[0].marks.size(), 1u);
    // The element is still created for the value that did not fit, and it has no earlier content
    // to keep, so it is 0, whereas big keeps its default of 5.
    EXPECT_EQ(s.items[0].marks[0], 0);
}

TEST(JsonDocumentReader, MalformedTextsGiveTheSameErrorsAsTheDomRoute) {
    // Covers empty and cut-off text, valid JSON that is not an object, a second object after the
    // first, and a trailing comma.
    for (const char* text : {"", "{\"coins\":", "[1]", "\"text\"", "{} {}", "{\"a\":1,}"}) {
        SCOPED_TRACE(text);
        std::string domError, docError;
        try {
            ThroughDom(text);
        } catch (const Engine::ArgumentError& e) {
            domError = e.what();
        }
        try {
            ThroughDocument(text);
        } catch (const Engine::ArgumentError& e) {
            docError = e.what();
        }
        // Needed besides the comparison: if neither route threw, both strings would be empty and
        // count as equal.
        EXPECT_FALSE(docError.empty());
        EXPECT_EQ(docError, domError);
    }
}

TEST(JsonDocumentReader, PeeksWithoutConsumingArrayElements) {
    const Engine::JsonDocument doc = Engine::JsonDocument::ParseObject(R"({"v":[[1,2,3],{"x":4}],"s":"x"})");
    Engine::JsonDocumentReader r(doc);
    EXPECT_FALSE(r.PeekIsArray("s"));
    // An absent key gives a marker value rather than an error.
    EXPECT_EQ(r.Peek("missing"), Engine::JsonDocument::kNone);
    std::vector<Engine::Vector3> v;
    // The elements spell a vector in two ways, as [x,y,z] and as an object with named parts. A
    // peek that moved past an element while finding out its form would lose values, and the size
    // or the components checked below would be wrong.
    r("v", v);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].z, 3);
    EXPECT_EQ(v[1].x, 4);
}

}  // namespace
