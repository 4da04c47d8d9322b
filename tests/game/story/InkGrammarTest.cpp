/*
 * Checks the parsing helpers one by one on plain strings and tagged texts, without building a
 * command. A command line is first split into word, optional subcommand and argument; other
 * readers then take persons, emotions, timers, gestures, audio times and payloads from the tags or
 * the argument. Absent and malformed input are kept apart: a missing optional tag gives a default
 * such as -1, 0 or no value, while a broken one throws. Most failures are checked by their exact
 * message.
 */
#include "game/story/InkGrammar.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Errors.h"
#include "tests/game/story/StoryFixtures.h"

using namespace Kalvo::Model::Ink;
using Kalvo::Model::EPersonBustIcon;

using KalvoTest::MessageOf;

// One to three ">" signs are accepted, and the run of blanks after them or after the word may be
// of any length. Without an "@" part the subcommand is nullopt, not an empty string.
TEST(InkGrammar, SplitsACommandLineIntoWordSubcommandAndArgument) {
    auto a = InkGrammar::ProcessActionText(">>> test@person jacket_red");
    EXPECT_EQ(a.command, "test");
    EXPECT_EQ(*a.subcommand, "person");
    EXPECT_EQ(a.argument, "jacket_red");
    auto b = InkGrammar::ProcessActionText(">>  loadscene  docks_night");
    EXPECT_EQ(b.command, "loadscene");
    EXPECT_FALSE(b.subcommand.has_value());
    EXPECT_EQ(b.argument, "docks_night");
    // The pattern's corners: one "@" between word characters, any blanks, an argument with blanks.
    struct Case {
        const char* text;
        const char* command;
        const char* argument;
    };
    // Blanks before the argument are swallowed and those inside it stay, so "x  y" keeps both. The
    // argument needs at least one character: of the three blanks after the last "ab", two separate
    // and the third becomes the argument.
    for (const Case& c : {Case{"> a@b x", "a", "x"}, Case{">\tab\tx", "ab", "x"}, Case{"> ab  x  y", "ab", "x  y"},
                          Case{">>> ab   ", "ab", " "}}) {
        const auto action = InkGrammar::ProcessActionText(c.text);
        EXPECT_EQ(action.command, c.command) << c.text;
        EXPECT_EQ(action.argument, c.argument) << c.text;
    }
    // Asks just for the leading sign. ">x" counts as a command although the split would reject it
    // for want of a blank and an argument, so such a line ends in an error and not in dialogue.
    EXPECT_TRUE(InkGrammar::IsStoryCommand(">x"));
    EXPECT_FALSE(InkGrammar::IsStoryCommand("x>"));
}

TEST(InkGrammar, RejectsCommandLinesOutsideThePattern) {
    // Among the reasons for refusal are a missing argument, no blank after the signs, and a word
    // of one character. An "@" may not be doubled or stand at an edge of the word, and a hyphen or
    // a non-ASCII letter is no word character. The argument may not run over a line break. ">>> ab
    // " fails because its single blank is the separator and leaves nothing for the argument.
    for (const char* text : {">>> episodeend", ">>>episodeend 1,1,0", ">>> a b", ">>> te@@st x", "> @ab x",
                             ">>> ab@ x", ">>> a-b x", ">>> ab x\ny", ">>> ab ", "x>> ab c", ">>> \xc3\xa9t x"}) {
        EXPECT_EQ(MessageOf([&] { InkGrammar::ProcessActionText(text); }),
                  std::string("Ink command '") + text + "' did not math the regex");
    }
    // A separate step from the split: "> jump now" has a valid shape and fails just here, because
    // its word is unknown.
    EXPECT_EQ(MessageOf([] { InkGrammar::ThrowIfUnknownCommand("jump"); }), "unexpected command type 'jump'");
    EXPECT_NO_THROW(InkGrammar::ThrowIfUnknownCommand("erocard"));
}

TEST(InkGrammar, FindsPersonAndEmotionOrSaysWhatIsMissing) {
    TaggedText line("Hey.", {"smile", "dash", "normal"});
    // Tags are searched by meaning and not by position, so the person is found in second place.
    EXPECT_EQ(InkGrammar::RequirePerson(line), "dash");
    EXPECT_EQ(InkGrammar::RequireEmotion(line), "smile");
    // "normal" is a valid emotion that reads as an empty string. An empty result therefore does
    // not mean a missing emotion; that case throws, as checked below.
    EXPECT_EQ(InkGrammar::RequireEmotion(TaggedText("x", {"dash", "normal"})), "");
    EXPECT_EQ(MessageOf([] { InkGrammar::RequirePerson(TaggedText("Hey.", {"smile"})); }),
              "Person tagID missing in text 'Hey.' [smile]");
    EXPECT_EQ(MessageOf([] { InkGrammar::RequireEmotion(TaggedText("Hey.", {"dash"})); }),
              "Person emotionsID missing in text 'Hey.' [dash]");
    EXPECT_EQ(InkGrammar::ParseBustIcon("call"), EPersonBustIcon::Call);
    EXPECT_EQ(InkGrammar::ParseBustIcon(""), EPersonBustIcon::None);
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseBustIcon("mail"); }), "unexpected bust icon: mail");
}

TEST(InkGrammar, ReadsTimersAndRejectsBadOnes) {
    // -1 stands for no timer, which leaves 0 and above free for real times.
    EXPECT_EQ(InkGrammar::ParseTimer(TaggedText("q")), -1.f);
    EXPECT_FLOAT_EQ(InkGrammar::ParseTimer(TaggedText("q", {"timer:4.5"})), 4.5f);
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseTimer(TaggedText("q", {"timer"})); }), "timer tag is specified w/o value");
    // A decimal comma is refused outright instead of being read as 4 with the rest ignored.
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseTimer(TaggedText("q", {"timer:4,5"})); }),
              "timer tag value invalid parse to float: '4,5'");
    // The C library's float parsers accept "inf" and "nan" and turn "1e999" into an overflow, so a
    // timer has to reject these on top of plain syntax errors.
    for (const char* value : {"inf", "nan", "1e999"})
        EXPECT_EQ(MessageOf([value] { InkGrammar::ParseTimer(TaggedText("q", {std::string("timer:") + value})); }),
                  std::string("timer tag value invalid parse to float: '") + value + "'");
}

// A timer adds one option for the time-out. A swipe both ways has two options and becomes 3 with a
// timer, a left swipe goes from 1 to 2, and a tap without one stays at 1. Any other count throws.
TEST(InkGrammar, CountsGestureOptionsWithTheTimeOutOption) {
    EXPECT_EQ(InkGrammar::ParseGesture("both"), EGesture::SwipeLeftRight);
    EXPECT_EQ(InkGrammar::ExpectedGestureChoices(EGesture::SwipeLeftRight, true), 3);
    EXPECT_EQ(InkGrammar::ExpectedGestureChoices(EGesture::Tap, false), 1);
    EXPECT_NO_THROW(InkGrammar::CheckGestureChoiceCount(EGesture::SwipeLeft, true, 2));
    EXPECT_EQ(MessageOf([] { InkGrammar::CheckGestureChoiceCount(EGesture::Tap, false, 2); }),
              "expected 1 coices, got 2. Gesture type: Tap");
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseGesture("up"); }), "unknown gesture type: 'up'");
}

// The second argument is the timer, with the same -1 for none as ParseTimer() returns. A valid
// item is still refused when a timer of 5 is set, and a bare "prem" throws instead of counting as
// no premium.
TEST(InkGrammar, PremiumNeedsAnItemAndNoTimer) {
    EXPECT_FALSE(InkGrammar::ParsePremium(TaggedText("q", {"mira"}), -1).has_value());
    EXPECT_EQ(*InkGrammar::ParsePremium(TaggedText("q", {"prem:kiss"}), -1), "kiss");
    EXPECT_EQ(MessageOf([] { InkGrammar::ParsePremium(TaggedText("q", {"prem:kiss"}), 5); }),
              "prem and timers can't be mixed");
    EXPECT_EQ(MessageOf([] { InkGrammar::ParsePremium(TaggedText("q", {"prem"}), -1); }), "the string is empty");
}

TEST(InkGrammar, ReadsAudioFadeAndStop) {
    EXPECT_EQ(InkGrammar::ParseAudioFade(TaggedText("x")), 0.f);
    EXPECT_FLOAT_EQ(InkGrammar::ParseAudioFade(TaggedText("x", {"fade:1.5"})), 1.5f);
    // A missing stop is -1 because 0 is a real value here: it is what a bare "stop" means. A
    // missing fade can simply be 0.
    EXPECT_EQ(InkGrammar::ParseAudioStop(TaggedText("x")), -1.f);
    EXPECT_EQ(InkGrammar::ParseAudioStop(TaggedText("x", {"stop"})), 0.f);
    EXPECT_FLOAT_EQ(InkGrammar::ParseAudioStop(TaggedText("x", {"stop:2"})), 2.f);
    EXPECT_THROW(InkGrammar::ParseAudioFade(TaggedText("x", {"fade:slow"})), Engine::ArgumentError);
}

TEST(InkGrammar, ReadsTheArgumentsOfAdsCardsEpisodeEndsAndTests) {
    EXPECT_EQ(InkGrammar::ParseAdsDice("BEGIN:3"), 3);
    EXPECT_EQ(InkGrammar::ParseAdsDice("end"), -1);
    // The payload is put in lower case before it is matched, so "BEGIN" is accepted above and the
    // message shows 'later' for "Later".
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseAdsDice("Later"); }), "unknown payload string 'later'");

    auto card = InkGrammar::ParseEroCard(TaggedText("begin:rooftop"));
    EXPECT_TRUE(card.begin);
    EXPECT_EQ(card.cardID, "rooftop");
    EXPECT_FALSE(InkGrammar::ParseEroCard(TaggedText("end")).begin);
    EXPECT_EQ(MessageOf([] { InkGrammar::ParseEroCard(TaggedText("open", {"x"})); }),
              "ero card command bad semantics: 'open' [x]");

    // The order is episode, season, then a 1 or 0 for canContinue: "2,1,1" is episode 2 of season
    // 1 and may continue. All three parts are required, and the numbers must be digits.
    auto end = InkGrammar::ParseEpisodeEnd("2,1,1");
    EXPECT_EQ(end.episode, 2);
    EXPECT_EQ(end.season, 1);
    EXPECT_TRUE(end.canContinue);
    EXPECT_FALSE(InkGrammar::ParseEpisodeEnd("3,1,0").canContinue);
    EXPECT_THROW(InkGrammar::ParseEpisodeEnd("3,1"), Engine::ArgumentError);
    EXPECT_THROW(InkGrammar::ParseEpisodeEnd("three,1,0"), Engine::ArgumentError);

    TaggedText line("item");
    // The doubled quotes arise because the message puts its own around the printed form of the
    // line, which is already 'item' []. A missing subcommand and an unknown one have separate
    // messages.
    EXPECT_EQ(MessageOf([&] { InkGrammar::CheckTestSubcommand(std::nullopt, line); }),
              "Expected subcomand for this class: ''item' []'");
    EXPECT_EQ(MessageOf([&] { InkGrammar::CheckTestSubcommand("wallet", line); }), "Unexpected subcomnad 'wallet'");
    EXPECT_EQ(MessageOf([] { InkGrammar::CheckTestCondition("night"); }), "Unexpected Test Condition nameId: 'night'");
}
