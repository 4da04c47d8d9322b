/*
 * Holds the engine's JSON parser to nlohmann's: a valid text must give an equal document and a
 * malformed one an empty result. ParseJsonObject throws instead, both for broken text and for a
 * root that is not an object. Numbers too large or too small for a double are accepted and become
 * infinity or zero.
 */
#include "engine/serialize/JsonParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Errors.h"

namespace {

TEST(JsonParser, AgreesWithTheReferenceParserOnValidTexts) {
    for (const char* text : {
             R"({})", R"([])", R"( {"a" : [1, -2, 3.5, -0.25e-3, 1E+2, 0] , "b":{"c":null}} )",
             R"({"s":"plain","e":"\"\\\/\b\f\n\r\t","u":"\u00e9\u20ac\ud83d\ude00","raw":"café €😀"})",
             R"({"big":18446744073709551615,"neg":-9223372036854775808,"t":true,"f":false})",
             R"({"state":"{\"flows\":{\"DEFAULT_FLOW\":[\"^Line \\\"q\\\"\"]}}"})", R"("text")", R"(12)",
             R"({"dup":1,"dup":2})"}) {
        SCOPED_TRACE(text);
        auto ours = Engine::ParseJson(text);
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(*ours, nlohmann::json::parse(text));
    }
}

TEST(JsonParser, RefusesMalformedTexts) {
    // The brackets balance, so this is well-formed JSON; a limit on nesting, somewhere below 600
    // levels, is what has to refuse it.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    for (std::string text : std::vector<std::string>{"", " ", "{", "{\"a\":}", "{\"a\" 1}", "[1,]", "[1 2]", "{\"a\":1,}", "01", "1.",
                             "-", ".5", "1e", "tru", "nul", "\"open", "\"tab\there\"", "\"\\x\"", "\"\\u12\"",
                             "\"\\ud800\"", "\"\\udc00x\"", "\"\xff\"", "\"\xc3\"", "\"\xe2\x82\"", "{} {}",
                             "{'a':1}", deep}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Engine::ParseJson(text).has_value());
    }
    EXPECT_THROW(Engine::ParseJsonObject("[1]"), Engine::ArgumentError);
    EXPECT_THROW(Engine::ParseJsonObject("{"), Engine::ArgumentError);
}

TEST(JsonParser, NumbersBeyondTheRangeOfADoubleAreInfinitiesOrZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> cases[] = {
        {"1e999", inf}, {"-1e999", -inf}, {"123456.5e305", inf}, {"1e-999", 0.0}, {"-0.00001e-400", -0.0}, {"2.5e3", 2500.0}};
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = Engine::ParseJson(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->get<double>(), value);
        // Negative zero compares equal to zero, so the line above cannot notice a lost minus sign.
        // "-0.00001e-400" must give -0.0, which shows in the sign bit alone.
        EXPECT_EQ(std::signbit(parsed->get<double>()), std::signbit(value));
    }
}

}  // namespace
