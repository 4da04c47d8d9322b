// String escapes and numbers as both JSON readers see them: the document reader (saved states)
// and the story content reader decode the same text to the same bytes.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ink/runtime/Json.h"
#include "ink/runtime/Story.h"
#include "ink/runtime/StoryError.h"

namespace {

const struct {
    const char* escaped;  // JSON string body
    std::string decoded;
} kEscapes[] = {
    {R"(a\"b\\c\/d)", "a\"b\\c/d"},
    {R"(\b\f\rz)", "\b\f\rz"},  // no tab: story output turns tabs into spaces
    {R"(caf\u00e9 \u20AC)", "caf\xC3\xA9 \xE2\x82\xAC"},
    {R"(\uD83D\uDE00!)", "\xF0\x9F\x98\x80!"},
    {R"(\uD800x)", "\xED\xA0\x80x"},  // a lone high surrogate stands as it is
};

TEST(InkJsonEscapes, BothReadersDecodeTheSameBytes) {
    for (const auto& c : kEscapes) {
        Ink::JsonDocument doc(std::string(R"({"s":")") + c.escaped + "\"}");
        const Ink::JsonValue* s = doc.find(doc.root(), "s");
        ASSERT_TRUE(s && s->isString()) << c.escaped;
        EXPECT_EQ(std::string(s->string), c.decoded) << c.escaped;

        Ink::Story story(std::string(R"({"inkVersion":21,"root":[["^)") + c.escaped + R"(","\n","done",null],null]})");
        EXPECT_EQ(story.Continue(), c.decoded + "\n") << c.escaped;
    }
}

TEST(InkJsonEscapes, BothReadersRefuseBadEscapesAndNumbers) {
    const struct {
        const char* value;
        const char* message;
    } cases[] = {
        {R"("\q")", "invalid escape"},
        {R"("\u12G4")", "invalid \\u escape"},
        {"-x", "invalid number"},
        {"1.e5", "invalid number"},
    };
    for (const auto& c : cases) {
        for (const std::string& json : {std::string(R"({"v":)") + c.value + "}",
                                        std::string(R"({"inkVersion":21,"root":[[)") + c.value + R"(,"done",null],null]})"}) {
            try {
                if (json.find("inkVersion") == std::string::npos) Ink::JsonDocument doc(json);
                else Ink::Story story(json);
                ADD_FAILURE() << "read without complaint: " << json;
            } catch (const Ink::FormatError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << json << "\n  " << e.what();
            }
        }
    }
}

TEST(InkJsonEscapes, NumbersTooLargeReadAsInfinities) {
    Ink::JsonDocument doc(R"([0, -0.5, 12e2, 1E-2, 1e999, -1e999])");
    const double expected[] = {0, -0.5, 1200, 0.01, HUGE_VAL, -HUGE_VAL};
    ASSERT_EQ(doc.root().count, 6u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(doc.child(doc.root(), i).number, expected[i]) << i;
}

}  // namespace
