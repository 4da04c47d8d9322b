/*
 * Drives a story through the calls a host program makes: continuing, choosing, variables, external
 * functions, observers, flows and reset. Nearly all the tests build a fresh story from the same
 * source, InkTestStories::kApi, so they share no state and can run in any order. Within a test the
 * order matters: the story yields two lines, then stops at two choices, and a choice can be picked
 * only once play has reached it. Two kinds of exception are kept apart: UsageError for a wrong
 * call by the host, and StoryError for a failure in the story's content.
 */
#include <gtest/gtest.h>

#include "ink/runtime/Story.h"
#include "tests/ink/runtime/TestStories.h"

namespace {

using Ink::Story;
using Ink::Value;

TEST(InkStory, ContinuesLineByLineWithTagsAndOffersChoicesWithTags) {
    Story story(InkTestStories::kApi);
    ASSERT_TRUE(story.canContinue());
    EXPECT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
    // The first line carries the story's global tag as well as its own; globalTags at the end
    // returns the global one alone.
    EXPECT_EQ(story.currentTags(), (std::vector<std::string>{"title: Test", "greeting"}));
    EXPECT_EQ(story.Continue(), "hey!\n");
    EXPECT_FALSE(story.canContinue());
    auto choices = story.currentChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0]->text, "Buy");
    EXPECT_EQ(choices[0]->tags, std::vector<std::string>{"shop"});
    EXPECT_EQ(choices[1]->index, 1);
    EXPECT_FALSE(choices[0]->sourcePath.empty());
    story.ChooseChoiceIndex(0);
    // Gold is 12 by now: it starts at 10, gains 5 on the way to the second line, and the purchase
    // brings it to 12. The doubled figure in the text is therefore 24.
    EXPECT_EQ(story.ContinueMaximally(), "You bought it. Doubling 24\n");
    EXPECT_FALSE(story.canContinue());
    EXPECT_TRUE(story.currentChoices().empty());
    EXPECT_EQ(story.globalTags(), std::vector<std::string>{"title: Test"});
}

TEST(InkStory, RejectsBadHostCallsWithClearErrors) {
    Story story(InkTestStories::kApi);
    // Plays up to the choices first, so that indices 0 and 1 would be valid and 2 is the first one
    // out of range, and so that the Continue below has nothing left to play.
    story.ContinueMaximally();
    EXPECT_THROW(story.ChooseChoiceIndex(2), Ink::UsageError);
    EXPECT_THROW(story.ChooseChoiceIndex(-1), Ink::UsageError);
    EXPECT_THROW(story.variablesState().Get("nope"), Ink::UsageError);
    // Setting an unknown name must throw rather than create a variable, so a misspelled name in
    // the host does not go unnoticed.
    EXPECT_THROW(story.variablesState().Set("nope", Value::Int(1)), Ink::UsageError);
    EXPECT_THROW(story.EvaluateFunction("no_such_function"), Ink::UsageError);
    EXPECT_THROW(story.ObserveVariable("nope", [](const std::string&, const Value&) {}), Ink::UsageError);
    EXPECT_THROW(story.Continue(), Ink::UsageError);
    try {
        story.ChooseChoiceIndex(7);
    } catch (const Ink::UsageError& e) {
        // The message counts the choices on offer, which EXPECT_THROW alone cannot check.
        EXPECT_STREQ(e.what(), "choice index 7 is out of range (2 choices)");
    }
}

TEST(InkStory, ReadsAndWritesVariablesByName) {
    Story story(InkTestStories::kApi);
    EXPECT_EQ(story.variablesState().Get("gold").asInt(), 10);
    // Both values are set before the first Continue, so the opening line already shows them.
    story.variablesState().Set("name", Value::String("Zed"));
    story.variablesState().Set("gold", Value::Int(1));
    EXPECT_EQ(story.Continue(), "Hello Zed, you have 1 gold.\n");
    // The assignment after the line is undone with the look-ahead and runs with the next line.
    EXPECT_EQ(story.variablesState().Get("gold").asInt(), 1);
    EXPECT_EQ(story.Continue(), "hey!\n");
    // The story adds 5 to whatever the host stored: 1 + 5 = 6, where an untouched story reaches
    // 15.
    EXPECT_EQ(story.variablesState().Get("gold").asInt(), 6);
    EXPECT_EQ(story.variablesState().Names(), (std::vector<std::string>{"gold", "name"}));
}

TEST(InkStory, PrefersABoundExternalFunctionOverItsInkFallback) {
    Story story(InkTestStories::kApi);
    std::vector<Value> seen;
    story.BindExternalFunction("shout", [&](const std::vector<Value>& args) {
        // Keeps the arguments of the latest call. The "?!" ending tells the bound function's
        // result from the ink fallback's "hey!".
        seen = args;
        return Value::String(args.at(0).text() + "?!");
    }, true);
    story.Continue();
    EXPECT_EQ(story.Continue(), "hey?!\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text(), "hey");
    // A name can be bound only once; a second binding is refused instead of replacing the first.
    EXPECT_THROW(story.BindExternalFunction("shout", [](const std::vector<Value>&) { return Value(); }), Ink::UsageError);
}

TEST(InkStory, ReportsAMissingExternalWithoutFallbackAsAStoryError) {
    Story story(InkTestStories::kApi);
    story.allowExternalFunctionFallbacks = false;
    // The very first Continue throws, although the function's text belongs to the second line. It
    // is a StoryError, since the host made no wrong call.
    EXPECT_THROW(story.Continue(), Ink::StoryError);
}

TEST(InkStory, TellsObserversTheFinalValueAfterEachContinue) {
    Story story(InkTestStories::kApi);
    std::vector<int> values;
    story.ObserveVariable("gold", [&](const std::string& name, const Value& v) {
        EXPECT_EQ(name, "gold");
        values.push_back(v.asInt());
    });
    story.Continue();
    // Nothing is reported yet: the look-ahead past the first line reached the assignment but was
    // undone, and observers must not hear of a value that was taken back.
    EXPECT_EQ(values, std::vector<int>{});
    story.Continue();  // the assignment is evaluated while looking ahead for this line
    story.ChooseChoiceIndex(0);
    story.Continue();
    // One report for each Continue that changed the variable: 10 + 5 = 15 with the second line,
    // then 12 after the purchase.
    EXPECT_EQ(values, (std::vector<int>{15, 12}));
    story.variablesState().Set("gold", Value::Int(3));
    // A change made by the host is reported at once, without waiting for a Continue.
    EXPECT_EQ(values.back(), 3);
}

TEST(InkStory, EvaluatesAFunctionFromTheHostWithItsTextOutput) {
    Story story(InkTestStories::kApi);
    std::string text;
    // The function gives back two things: its return value, 21 * 2 = 42, and the text it printed,
    // which goes into the string passed by pointer instead of into the story's output.
    Value result = story.EvaluateFunction("double", {Value::Int(21)}, &text);
    EXPECT_TRUE(result.isInt());
    EXPECT_EQ(result.asInt(), 42);
    // The glue swallows the line break and the trailing space is trimmed, as in the JS runtime.
    EXPECT_EQ(text, "Doubling");
    // The story itself is not disturbed.
    EXPECT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
}

TEST(InkStory, KeepsSeparateFlowsAndRemovesThem) {
    Story story(InkTestStories::kApi);
    EXPECT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
    story.SwitchFlow("side");
    // Gives the new flow its starting point; the default flow stays where it was, after its first
    // line.
    story.ChoosePathString("side");
    EXPECT_EQ(story.Continue(), "Side line one.\n");
    EXPECT_EQ(story.currentFlowName(), "side");
    story.SwitchToDefaultFlow();
    // Each flow resumes at its own next line, whichever one played in between.
    EXPECT_EQ(story.Continue(), "hey!\n");
    story.SwitchFlow("side");
    EXPECT_EQ(story.Continue(), "Side line two.\n");
    // The default flow is not listed, so the list is empty once "side" is gone.
    EXPECT_EQ(story.aliveFlowNames(), std::vector<std::string>{"side"});
    // The flow being removed is the current one, so the story has to fall back to the default
    // flow, which still holds the two choices it had reached.
    story.RemoveFlow("side");
    EXPECT_EQ(story.currentFlowName(), "DEFAULT_FLOW");
    EXPECT_TRUE(story.aliveFlowNames().empty());
    EXPECT_EQ(story.currentChoices().size(), 2u);
    EXPECT_THROW(story.RemoveFlow("DEFAULT_FLOW"), Ink::UsageError);
}

TEST(InkStory, ResetStateStartsOverWithFreshGlobals) {
    Story story(InkTestStories::kApi);
    story.ContinueMaximally();
    // Changes gold to 12 first, so that finding 10 after the reset proves the globals were set up
    // anew and not merely left alone.
    story.ChooseChoiceIndex(0);
    story.ContinueMaximally();
    EXPECT_EQ(story.variablesState().Get("gold").asInt(), 12);
    story.ResetState();
    EXPECT_EQ(story.variablesState().Get("gold").asInt(), 10);
    EXPECT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
}

// A story error ends the flow; with a handler it is reported there, without one it is thrown.
// (The root has no "done", so the story runs off its end after the line.)
constexpr std::string_view kRunsOut = R"JSON({"inkVersion":21,"root":[["^Hello","\n",null],null],"listDefs":{}})JSON";

TEST(InkStory, SeparatesStoryErrorsFromTheHostsCalls) {
    {
        Story story(kRunsOut);
        std::vector<std::pair<std::string, bool>> issues;
        // The handler's second argument is true for a warning and false for an error; running out
        // of content must arrive as an error.
        story.onError = [&](const std::string& m, bool warning) { issues.emplace_back(m, warning); };
        // With a handler in place the finished line is still returned and the error arrives on the
        // side. Afterwards the flow is over, so canContinue is false.
        EXPECT_EQ(story.Continue(), "Hello\n");
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_NE(issues[0].first.find("ran out of content"), std::string::npos);
        EXPECT_FALSE(issues[0].second);
        EXPECT_FALSE(story.canContinue());
    }
    {
        Story story(kRunsOut);
        EXPECT_THROW(story.Continue(), Ink::StoryError);
        // Throwing does not clear the error: the host can still see it on the story after catching
        // the exception.
        EXPECT_TRUE(story.hasError());
    }
}

}  // namespace
