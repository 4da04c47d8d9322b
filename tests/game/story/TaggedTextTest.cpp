/*
 * Pins down how a story line and its tags are read: the text is trimmed and unescaped, and each
 * tag is split at its colon into a key and an optional value. The constructor does the checking,
 * so malformed tags throw before there is an object to query. JSON holds just the text and the
 * tags as written, and the lookup by key has to work again after reading it back.
 */
#include "game/story/TaggedText.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "game/story/ConstInk.h"

using Kalvo::Model::Ink::TaggedText;

TEST(TaggedText, SplitsTagsIntoKeysAndValuesAsWritten) {
    TaggedText line("  Hi there. ", {"mira", "name:Mira K", "stop:"});
    EXPECT_EQ(line.text(), "Hi there.");
    std::string value;
    EXPECT_TRUE(line.Match("name", value));
    EXPECT_EQ(value, "Mira K");
    // A colon with nothing behind it gives an empty value, but the tag still counts as found.
    EXPECT_TRUE(line.Match("stop", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(line.HasTag("mira"));
    EXPECT_FALSE(line.HasTag("Mira"));
    EXPECT_FALSE(line.MatchTag("dash").tagFound);
}

TEST(TaggedText, RejectsMalformedTagsWithTheirMessages) {
    struct Case { std::vector<std::string> tags; std::string message; };
    const Case cases[] = {
        {{"a:b:c"}, "expected 1 or 2 elements in 'a:b:c'"},
        {{":smile"}, "empty tag in ':smile'"},
        {{""}, "empty tag in ''"},
        {{"smile", "smile"}, "An item with the same key has already been added. Key: smile"},
    };
    for (const auto& c : cases) {
        try {
            TaggedText("x", c.tags);
            // Records the missing error without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Engine::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(TaggedText, EmptyKeyLookupIsAnArgumentError) {
    TaggedText line("x", {"a"});
    std::string v;
    EXPECT_THROW(line.Match("", v), Engine::ArgumentError);
}

TEST(TaggedText, MatchAnyFollowsTheGroupOrderNotTheLineOrder) {
    TaggedText line("x", {"smile", "anger"});
    // The line names "smile" first, yet "anger" is found, because the search goes through the
    // group and stops at its first match.
    auto info = line.MatchAny(Kalvo::Const::Ink::Tags::Emotions);
    ASSERT_TRUE(info.tagFound);
    EXPECT_EQ(*info.tag, "anger");
    EXPECT_FALSE(TaggedText("x", {"normal"}).MatchAny(Kalvo::Const::Ink::Tags::Emotions).tagFound);
}

TEST(TaggedText, BackslashNBecomesALineBreakAndToStringQuotesTheLine) {
    // The source text "\\n" is two characters, a backslash and an n, which the constructor turns
    // into one line break.
    TaggedText line("one\\ntwo", {"hero", "smile"});
    EXPECT_EQ(line.text(), "one\ntwo");
    EXPECT_EQ(TaggedText("a", {"b", "c:d"}).ToString(), "'a' [b, c:d]");
    EXPECT_EQ(TaggedText("a").ToString(), "'a' []");
    EXPECT_TRUE(TaggedText::Empty().IsEmpty());
    EXPECT_FALSE(TaggedText("", {"x"}).IsEmpty());
}

TEST(TaggedText, RoundTripsThroughJsonAndRebuildsItsTagMap) {
    TaggedText line("Go.", {"dash", "name:D"});
    const std::string json = Engine::ToJson(line);
    EXPECT_EQ(json, R"({"text":"Go.","tags":["dash","name:D"]})");
    // Starts without tags, so finding "name" later proves that the lookup was built from the JSON.
    TaggedText back;
    Engine::FromJson(json, back);
    std::string v;
    EXPECT_TRUE(back.Match("name", v));
    EXPECT_EQ(v, "D");
    EXPECT_EQ(back.ToString(), line.ToString());
}
