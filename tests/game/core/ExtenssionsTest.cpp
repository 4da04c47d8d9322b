/*
 * Checks the small validation and string helpers by comparing exact error texts. MessageOf runs a
 * call and turns its outcome into a string, so failing and passing input are tested in the same
 * way.
 */
#include <gtest/gtest.h>

#include "game/core/Extenssions.h"
#include "game/core/SHash.h"

using namespace Kalvo;

namespace {

// The text is copied into the returned string before the exception is destroyed. "no error" stands
// for a call that did not throw.
template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(Extenssions, StringAndArrayChecksFailWithTheirTexts) {
    // The cast selects the pointer overload, since a bare nullptr doesn't say which type is meant.
    EXPECT_EQ(MessageOf([] { Extenssions::ThrowIfEmpty(static_cast<const char*>(nullptr)); }), "the string is null");
    EXPECT_EQ(MessageOf([] { Extenssions::ThrowIfEmpty(""); }), "the string is empty");
    EXPECT_EQ(MessageOf([] { Extenssions::ThrowIfEmpty("x"); }), "no error");
    EXPECT_EQ(MessageOf([] { Extenssions::AssertNotEmpty(static_cast<const std::vector<int>*>(nullptr)); }),
              "the array reference is null");
    EXPECT_EQ(MessageOf([] { Extenssions::AssertNotEmpty(std::vector<int>{}); }), "the array has no elements");
    EXPECT_EQ(Extenssions::LastElement(std::vector<int>{1, 2, 3}), 3);
    EXPECT_TRUE(Extenssions::NullEmpty(static_cast<const char*>(nullptr)));
}

TEST(Extenssions, EscapeQuotasEscapesEveryDoubleQuote) {
    // Adjacent quotes are escaped one by one, so an empty pair gains two backslashes.
    EXPECT_EQ(Extenssions::EscapeQuotas(R"(say "hi" "")"), R"(say \"hi\" \"\")");
    EXPECT_EQ(Extenssions::EscapeQuotas(""), "");
}

TEST(Extenssions, AssertablesNameTheirTypeWhenInvalid) {
    EXPECT_EQ(MessageOf([] { ExtenssionsAssertables::ThrowIfEmpty(static_cast<const Utils::SHash*>(nullptr)); }),
              "assertable object is null");
    // None counts as invalid, and unlike the null case its message carries the type's name.
    EXPECT_EQ(MessageOf([] { ExtenssionsAssertables::ThrowIfEmpty(Utils::SHash::None); }), "assertable invalid (SHash)");
    EXPECT_EQ(MessageOf([] { ExtenssionsAssertables::ThrowIfEmpty(Utils::SHash::Hair); }), "no error");
}

}  // namespace
