// A value a field cannot hold leaves the field as it was and is logged with the field and the
// value, by both readers alike.
#include "engine/serialize/FieldRules.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/serialize/JsonWriter.h"
#include "tests/engine/serialize/ReadThrough.h"

namespace {

enum class ELevel { Low = 0, Mid = 1, High = 2 };
// The argument only selects the overload for this enum; its value is not read. The bounds are
// inclusive and reappear in the log as "0 to 2", so an enumerator added past High would be
// rejected until this is widened.
constexpr Engine::EnumRange<ELevel> ValidRange(ELevel) { return {ELevel::Low, ELevel::High}; }

struct Item {
    double weight = 0.5;
    void Fields(Engine::Visitor& v) { v("weight", weight); }
};

struct Profile {
    // The scalar defaults differ from zero, false and empty, so a field that was reset instead of
    // left alone shows in the comparison.
    int coins = 7;
    std::int64_t ticks = 9;
    double ratio = 0.25;
    bool flag = true;
    std::string lg = "en";
    ELevel level = ELevel::Mid;
    std::vector<Item> items;
    void Fields(Engine::Visitor& v) {
        v("coins", coins)("ticks", ticks)("ratio", ratio)("flag", flag)("lg", lg)("level", level)("items", items);
    }
};

TEST(FieldRules, AValueTheFieldCannotHoldIsLoggedWithItsNameAndLeavesTheField) {
    Profile defaults;
    const std::string unchanged = Engine::ToJson(defaults);
    struct Case {
        const char* text;
        const char* logged;  // nullptr: nothing
        std::string expected = {};  // the record read; the defaults when empty
    };
    // The numbers sit at or beyond the limits: 2147483648 is one more than an int holds, while
    // -2147483648 is its minimum and fits. In the nested case the log gives the path
    // "items[1].weight", and only that field is left: the first item keeps its 2, and the second
    // still exists with its default 0.5.
    const Case cases[] = {
        {R"({"coins":"abc"})", R"("coins" holds "abc", not a number; left as it was)"},
        {R"({"coins":2147483648})", R"("coins" holds 2147483648, out of range (-2147483648 to 2147483647))"},
        {R"({"coins":1.5})", R"("coins" holds 1.5, not a whole number)"},
        {R"({"ticks":1e400})", R"("ticks" holds a number beyond the range of a double, out of range)"},
        {R"({"ticks":18446744073709551615})", R"("ticks" holds 18446744073709551615, out of range)"},
        {R"({"ratio":-1e400})", R"("ratio" holds a number beyond the range of a double, out of range)"},
        {R"({"flag":1})", R"("flag" holds 1, not a boolean)"},
        {R"({"lg":["en"]})", R"("lg" holds an array, not a text)"},
        {R"({"level":3})", R"("level" holds 3, out of range (0 to 2))"},
        {R"({"level":-1})", R"("level" holds -1, out of range (0 to 2))"},
        {R"({"items":{"weight":1}})", R"("items" holds an object, not an array)"},
        {R"({"items":[{"weight":2},{"weight":"heavy"}]})", R"("items[1].weight" holds "heavy", not a number)",
         R"({"coins":7,"ticks":9,"ratio":0.25,"flag":true,"lg":"en","level":1,"items":[{"weight":2},{"weight":0.5}]})"},
        // Null reads as a missing key; whole numbers written as decimals and booleans as 0 and 1 fit.
        {R"({"coins":null,"lg":null,"items":null})", nullptr},
        {R"({"coins":-2147483648,"ticks":1e3,"level":2.0,"flag":false})", nullptr,
         R"({"coins":-2147483648,"ticks":1000,"ratio":0.25,"flag":false,"lg":"en","level":2,"items":[]})"},
    };
    for (const auto& c : cases) {
        // Both readers have the same signature, so the list holds plain function pointers, and the
        // trace below compares them to say which one failed.
        for (auto read : {EngineTesting::ThroughDocument<Profile>, EngineTesting::ThroughDom<Profile>}) {
            SCOPED_TRACE(std::string(c.text) + (read == EngineTesting::ThroughDom<Profile> ? " (DOM)" : " (document)"));
            // A fresh capture for each read keeps one reader's message from satisfying the check
            // for the other.
            Engine::ScopedLogCapture log;
            Profile p = read(c.text);
            EXPECT_EQ(Engine::ToJson(p), c.expected.empty() ? unchanged : c.expected);
            if (c.logged) {
                // A failure here may mean that nothing was logged, so the first line is fetched
                // only if there is one.
                EXPECT_TRUE(log.Contains(std::string("JSON field ") + c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
            } else {
                // The message is evaluated only when the check fails, that is, when a first line
                // exists.
                EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
            }
        }
    }
}

}  // namespace
