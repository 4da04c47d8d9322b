// String escapes and numbers as both JSON readers see them: the document reader (saved states)
// and the story content reader decode the same text to the same bytes and values; and the writer.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ink/runtime/Json.h"
#include "ink/runtime/JsonSerialisation.h"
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
    // A lone surrogate, which UTF-8 cannot hold, is U+FFFD.
    {R"(\uD800x)", "\xEF\xBF\xBDx"},
    {R"(\uDE00)", "\xEF\xBF\xBD"},
    {R"(\uD83D\u0041)", "\xEF\xBF\xBD" "A"},
};

TEST(InkJsonEscapes, BothReadersDecodeTheSameBytes) {
    for (const auto& c : kEscapes) {
        Ink::JsonDocument doc(std::string(R"({"s":")") + c.escaped + "\"}");
        const Ink::JsonValue* s = doc.find(doc.root(), "s");
        // Stops the test before the pointer is used if the key is missing or the value is not a
        // string.
        ASSERT_TRUE(s && s->isString()) << c.escaped;
        EXPECT_EQ(std::string(s->string), c.decoded) << c.escaped;

        // The same escape as story text: "^" marks a text item and is not printed, and the "\n"
        // item completes the line that Continue returns.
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
        // Puts the bad value once into a plain document and once into a story's content, so the
        // two readers must refuse it with the same wording.
        for (const std::string& json : {std::string(R"({"v":)") + c.value + "}",
                                        std::string(R"({"inkVersion":21,"root":[[)") + c.value + R"(,"done",null],null]})"}) {
            try {
                // The text itself picks the reader. Constructing the object is the whole test,
                // since parsing happens in the constructor.
                if (json.find("inkVersion") == std::string::npos) Ink::JsonDocument doc(json);
                else Ink::Story story(json);
                // Records the failure and goes on, so one accepted input does not hide the results
                // of the others.
                ADD_FAILURE() << "read without complaint: " << json;
            } catch (const Ink::FormatError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << json << "\n  " << e.what();
            }
        }
    }
}

TEST(InkJsonEscapes, NumbersTooLargeReadAsInfinitiesAndTooSmallAsZero) {
    // A double ends near 1.8e308, so 1e999 overflows to infinity, and 1e-400 lies below the
    // smallest subnormal and becomes 0. 4e-320 is subnormal but can still be held, so it must not
    // be flushed to 0.
    Ink::JsonDocument doc(R"([0, -0.5, 12e2, 1E-2, 1e999, -1e999, 1e-400, -1e-400, 4e-320])");
    const double expected[] = {0, -0.5, 1200, 0.01, HUGE_VAL, -HUGE_VAL, 0, 0, 4e-320};
    ASSERT_EQ(doc.root().count, std::size(expected));
    // The comparison is by ==, for which -0 equals 0, so the sign of the zero read from -1e-400 is
    // left open.
    for (uint32_t i = 0; i < doc.root().count; ++i) EXPECT_EQ(doc.child(doc.root(), i).number, expected[i]) << i;
}

// The decimal point decides the type, not the value or an exponent: 3.0 is a float and 3e0 an
// integer. Division shows the difference, as 7 / 3 gives 2 for integers and 2.3333333333333335
// with a float. 1e-400 has no point, so it becomes the integer 0, and dividing by it prints
// Infinity.
TEST(InkJsonEscapes, ANumberWithADecimalPointIsAFloatInStoriesAndStates) {
    const struct {
        const char* number;
        Ink::ValueType type;
        const char* printed;  // it, and 7 divided by it, in a story
    } cases[] = {
        {"3.0", Ink::ValueType::Float, "3 2.3333333333333335"},
        {"3", Ink::ValueType::Int, "3 2"},
        {"3e0", Ink::ValueType::Int, "3 2"},
        {"2.5", Ink::ValueType::Float, "2.5 2.8"},
        {"1e-400", Ink::ValueType::Int, "0 Infinity"},
    };
    for (const auto& c : cases) {
        Ink::JsonDocument doc(std::string("[") + c.number + "]");
        Ink::NameTable names;
        EXPECT_EQ(Ink::ReadValueJson(doc, doc.child(doc.root(), 0), names).type(), c.type) << c.number;

        // The content prints the number, then a space, then pushes 7 and the number and divides
        // them, so a single line shows both how the value prints and how it calculates.
        Ink::Story story(std::string(R"({"inkVersion":21,"root":[["ev",)") + c.number + R"(,"out","/ev","^ ","ev",7,)" + c.number +
                         R"(,"/","out","/ev","\n","done",null],null]})");
        EXPECT_EQ(story.Continue(), std::string(c.printed) + "\n") << c.number;
    }
}

TEST(InkJsonEscapes, TheWriterWritesUtf8AndReplacesWhatIsNot) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string written;  // between the quotes
    } cases[] = {
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + kReplacement + "b"},
        {"\xC3", kReplacement},                          // cut short
        {"\xE2\x82" "x", kReplacement + "x"},              // cut short: one replacement for the two bytes
        {"\xC0\xAF", kReplacement + kReplacement},         // an overlong form
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // above U+10FFFF
    };
    // The number of replacements matters as well as their place. \xE2\x82 is a proper start of a
    // longer character, so the pair gets one; \xED cannot be followed by \xA0, so in \xED\xA0\x80
    // no two bytes belong together and there are three.
    for (const auto& c : cases) {
        std::string out;
        // AppendJsonString adds the surrounding quotes itself, hence the quotes in the expected
        // text.
        Ink::AppendJsonString(out, c.text);
        EXPECT_EQ(out, "\"" + c.written + "\"") << c.text;
    }
}

}  // namespace
