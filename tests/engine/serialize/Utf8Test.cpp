// The writer repairs exactly what the reader refuses.
#include "engine/serialize/Utf8.h"

#include <gtest/gtest.h>

#include "engine/serialize/JsonDocument.h"

namespace {

TEST(Utf8, EachInvalidSequenceBecomesOneReplacementCharacterAndTheReaderAgrees) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC"},
        {"a\xFF" "b", "a" + R + "b"},
        {"\x80\x80", R + R},                      // stray continuation bytes
        {"\xE2\x82" "A", R + "A"},                // a sequence cut short is one
        {"\xC0\x80", R + R},                      // overlong
        {"\xED\xA0\x80", R + R + R},              // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},      // above U+10FFFF
        {"end\xF0\x9F\x98", "end" + R},           // cut off at the end
        {std::string(20, 'x') + "\xFE", std::string(20, 'x') + R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const bool valid = c.in == c.out;
        EXPECT_EQ(Engine::Utf8::Repaired(c.in), c.out);
        EXPECT_EQ(Engine::Utf8::IsValid(c.in), valid);
        EXPECT_TRUE(Engine::Utf8::IsValid(c.out));
        EXPECT_EQ(Engine::JsonDocument::Parse("\"" + c.in + "\"").has_value(), valid);
        EXPECT_TRUE(Engine::JsonDocument::Parse("\"" + c.out + "\"").has_value());
    }
}

}  // namespace
