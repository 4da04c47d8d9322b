/*
 * Feeds tagged lines and choice points to the command factory and checks what comes back: the
 * concrete command, its text and tags, and the flags read through its interface. Tables pair an
 * input with an expected Describe() string or an exact error message. The later tests look at
 * state that outlives a single call, since Warmup() and EroCardCommand::IsCardVisible are reached
 * through the class and not through an instance. Each test builds its own factory, and one of them
 * checks that a new run does not inherit the stage of the run before.
 */
#include "game/story/InkCommandFactory.h"

#include <gtest/gtest.h>

#include "game/story/PersonCommands.h"
#include "game/story/SceneCommands.h"
#include "ink/runtime/Choice.h"
#include "tests/game/story/StoryFixtures.h"

using namespace Kalvo::Model::Ink;
using KalvoTest::Describe;
using KalvoTest::MessageOf;

namespace {

// The defaulted comparison lets EXPECT_EQ treat the four flags as one value. The tables fill them
// by position and all are bool, so reordering the fields would still compile and quietly change
// what every row expects.
struct Flags {
    bool save, customization, skip, autoclick;
    bool operator==(const Flags&) const = default;
};

// The first three flags are asked of the command; the fourth comes from its type, as the cast
// gives null unless the command implements IAutoclick. The pointer must not be null, because it is
// dereferenced before the cast.
Flags FlagsOf(const InkCommandPtr& c) {
    return {c->WillPostSaveProgress(), c->CanLoadCustomizationScenes(), c->CanBeSkipped(),
            dynamic_cast<IAutoclick*>(c.get()) != nullptr};
}

// Text and tags are the input, command and flags the expected result. Rows fill the fields in this
// order.
struct LineCase {
    std::string text;
    std::vector<std::string> tags;
    std::string command;  // Describe() of the built command
    Flags flags;
};

// Without a leading ">" the tags choose the command: "title:cinematic" gives a title, while
// "title" beside "narrator" stays a narrator line. With it, the first word chooses. The "nocust"
// row differs from the one above by a single tag and turns off just the customization flag. The
// wardrobe row shows that blanks on both sides of an argument are dropped.
TEST(InkCommandFactory, EveryLineBuildsItsCommandWithItsFlags) {
    const std::vector<LineCase> cases = {
        {"Hi.", {"hero", "smile"}, "DialogCommand [Hi.] (hero,smile)", {true, true, false, true}},
        {"Hi.", {"hero", "smile", "nocust"}, "DialogCommand [Hi.] (hero,smile,nocust)", {true, false, false, true}},
        {"Night falls.", {"narrator", "title"}, "NarratorCommand [Night falls.] (narrator,title)", {true, true, false, true}},
        {"Chapter 1", {"title:cinematic"}, "InkTitleCommand [Chapter 1] (title:cinematic)", {false, false, false, false}},
        {">> loadscene  docks_night", {}, "LoadSceneCommand [docks_night] ()", {true, false, false, false}},
        {"> timeline race_tl", {}, "TimelineCommand [race_tl] ()", {false, false, false, false}},
        {"> animation start", {"continue"}, "AnimationCommand [start] (continue)", {false, false, true, false}},
        {"> minigame x", {}, "MinigameCommand [x] ()", {true, false, false, false}},
        {"> audiomusic theme", {"fade:1.5"}, "AudioCommandMusic [theme] (fade:1.5)", {false, false, false, false}},
        {"> audioambient wind", {"stop"}, "AudioCommandAmbient [wind] (stop)", {false, false, false, false}},
        {"> audiosfx door", {}, "AudioCommandSfx [door] ()", {false, false, false, false}},
        {"> checkpoint here", {}, "SaveCommand [here] ()", {false, false, false, false}},
        {"> showad BEGIN_3", {}, "AdsCommand [BEGIN_3] ()", {false, false, false, false}},
        {"> outfit null", {"mira"}, "PersonOutfitCommand [null] (mira)", {true, false, false, false}},
        {"> wardrobe  casual ", {}, "CustomizationCommand [casual] ()", {false, false, false, false}},
        {"> garage wheels", {}, "CustomizationCommand [wheels] ()", {false, false, false, false}},
        {"> test@person jacket_red", {}, "TestInkCommand [jacket_red] ()", {false, false, false, false}},
        {"> erocard begin:card_1", {}, "EroCardCommand [begin:card_1] ()", {false, false, false, false}},
        {"> episodeend 3,1,0", {}, "EpisodeEndCommand [3,1,0] ()", {false, false, false, false}},
    };
    InkCommandFactory factory;
    for (const auto& c : cases) {
        // All rows share the same two expectations, so the trace is what names the failing line.
        SCOPED_TRACE(c.text);
        const InkCommandPtr command = factory.FromTextLine(TaggedText(c.text, c.tags));
        EXPECT_EQ(Describe(command), c.command);
        EXPECT_EQ(FlagsOf(command), c.flags);
    }
}

TEST(InkCommandFactory, CommandsReadTheirArgumentsWhenTheLineIsReached) {
    InkCommandFactory factory;
    // The cast gives access to Subcommand(), which belongs to the concrete type; "test@person"
    // splits into the command "test" and the subcommand "person".
    auto test = std::dynamic_pointer_cast<TestInkCommand>(factory.FromTextLine(TaggedText("> test@person jacket_red")));
    EXPECT_EQ(test->Subcommand(), "person");
    auto ads = std::dynamic_pointer_cast<AdsCommand>(factory.FromTextLine(TaggedText("> showad BEGIN_3")));
    // The number behind BEGIN_ becomes the dice, here 3. The grammar tests write the same payload
    // with a colon.
    EXPECT_EQ(ads->Dice(), 3);
    auto music = std::dynamic_pointer_cast<AudioCommand>(factory.FromTextLine(TaggedText("> audiomusic x", {"stop"})));
    // Two zeros with different causes: the bare "stop" tag gives a stop time of 0, and the absent
    // "fade" tag gives a fade time of 0.
    EXPECT_EQ(music->StopTime(), 0.f);
    EXPECT_EQ(music->FadeTime(), 0.f);
    auto garage = std::dynamic_pointer_cast<CustomizationCommand>(factory.FromTextLine(TaggedText("> garage wheels")));
    // "wardrobe" and "garage" both build a CustomizationCommand, so sceneType is what tells them
    // apart.
    EXPECT_EQ(garage->sceneType, Kalvo::ESpecialScenes::Garage);
    auto outfit = std::dynamic_pointer_cast<PersonOutfitCommand>(factory.FromTextLine(TaggedText("> outfit null", {"zoe", "mira"})));
    EXPECT_EQ(outfit->Person().ToString(), "mira");  // person list order, not tag order
}

// Messages are compared character by character, spelling included, so rewording one means changing
// it here too. The first row quotes the whole line because splitting itself failed; the outfit and
// erocard rows quote just the argument, as the command word is already stripped when those checks
// run.
TEST(InkCommandFactory, LinesThatCannotBecomeCommandsFailWithTheirMessages) {
    const std::vector<std::pair<TaggedText, std::string>> cases = {
        {TaggedText(">>> episodeend"), "Ink command '>>> episodeend' did not math the regex"},
        {TaggedText("> jump now"), "unexpected command type 'jump'"},
        {TaggedText("Hello.", {"smile"}), "Person tagID missing in text 'Hello.' [smile]"},
        {TaggedText("> outfit jacket"), "Person tagID missing in text 'jacket' []"},
        {TaggedText("> test person"), "Expected subcomand for this class: ''person' []'"},
        {TaggedText("> test@size big"), "Unexpected subcomnad 'size'"},
        {TaggedText("> test@cond adult"), "Unexpected Test Condition nameId: 'adult'"},
        {TaggedText("> showad sometimes"), "unknown payload string 'sometimes'"},
        {TaggedText("> erocard open"), "ero card command bad semantics: 'open' []"},
        {TaggedText("> audiomusic x", {"fade:slow"}), "input string 'slow' is not a number"},
    };
    InkCommandFactory factory;
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line.ToString());
        EXPECT_EQ(MessageOf([&] { factory.FromTextLine(line); }), message);
    }
}

// Builds options with the indexes 0 to count - 1, so Options(3) holds "option 0", "option 1" and
// "option 2". A negative count would turn into a huge size in the cast.
std::vector<::Ink::Choice> Options(int count) {
    std::vector<::Ink::Choice> options(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        options[static_cast<std::size_t>(i)].index = i;
        options[static_cast<std::size_t>(i)].text = "option " + std::to_string(i);
    }
    return options;
}

// The result points into the vector passed in, which must outlive every use of the pointers and
// must not be resized meanwhile. Callers therefore keep the options in a named variable.
std::vector<const ::Ink::Choice*> Pointers(const std::vector<::Ink::Choice>& options) {
    std::vector<const ::Ink::Choice*> out;
    for (const auto& o : options) out.push_back(&o);
    return out;
}

TEST(InkCommandFactory, AChoicePointBuildsTheChoiceOfItsQuestionLine) {
    InkCommandFactory factory;
    const auto three = Options(3);
    // No option has the index -1, so a callback that did not run cannot be mistaken for an answer.
    int answered = -1;
    // The options here end with the lambda, so its commands are just described and asked for their
    // flags. The timed command below, which is asked for its last option, gets "three", which
    // lives through the whole test.
    const auto build = [&](const TaggedText& line, int count) {
        const auto options = Options(count);
        return factory.FromChoice(line, Pointers(options), [&](int i) { answered = i; });
    };
    EXPECT_EQ(Describe(build(TaggedText("Go?", {"mira", "smile"}), 2)), "ChoiceCommand [Go?] (mira,smile)");
    EXPECT_EQ(Describe(build(TaggedText("Swipe!", {"gesture:left"}), 1)), "ChoiceGestureCommand [Swipe!] (gesture:left)");
    EXPECT_EQ(Describe(build(TaggedText("Now!", {"qte"}), 2)), "ChoiceQTECommand [Now!] (qte)");
    // The parentheses around Flags{...} are needed: the preprocessor would otherwise split the
    // macro argument at the commas inside the braces. Against the next line, the plain choice
    // allows customization scenes and the "qte" one does not.
    EXPECT_EQ(FlagsOf(build(TaggedText("Go?", {"mira", "normal"}), 2)), (Flags{true, true, false, false}));
    EXPECT_EQ(FlagsOf(build(TaggedText("Now!", {"qte"}), 2)), (Flags{true, false, false, false}));

    // "both" with a timer takes three options; the time-out answer is the last one's runtime index.
    auto timed = std::dynamic_pointer_cast<ChoiceGestureCommand>(
        factory.FromChoice(TaggedText("Dodge!", {"gesture:both", "timer:2.5"}), Pointers(three), [&](int i) { answered = i; }));
    EXPECT_EQ(timed->GestureType(), EGesture::SwipeLeftRight);
    // 2.5 has an exact binary form, so an exact comparison of floats works here.
    EXPECT_EQ(timed->Timer(), 2.5f);
    // The options carry the indexes 0, 1 and 2, so the last index is 2. Answer() hands it to the
    // callback, which stores it in "answered".
    timed->Answer(timed->LastChoiceInkIndex());
    EXPECT_EQ(answered, 2);
}

// The number in each row is how many options are offered. It causes the failure just in the
// "gesture:tap" row, where a tap without a timer wants exactly one; the other rows fail on their
// tags.
TEST(InkCommandFactory, ChoicePointsWithBadTagsFailWithTheirMessages) {
    const std::vector<std::tuple<TaggedText, int, std::string>> cases = {
        {TaggedText("Go?", {"smile"}), 2, "Person tagID missing in text 'Go?' [smile]"},
        {TaggedText("Tap!", {"gesture:tap"}), 2, "expected 1 coices, got 2. Gesture type: Tap"},
        {TaggedText("Tap!", {"gesture:poke"}), 1, "unknown gesture type: 'poke'"},
        {TaggedText("Go?", {"mira", "timer"}), 2, "timer tag is specified w/o value"},
        {TaggedText("Go?", {"mira", "timer:soon"}), 2, "timer tag value invalid parse to float: 'soon'"},
    };
    InkCommandFactory factory;
    for (const auto& [line, count, message] : cases) {
        SCOPED_TRACE(line.ToString());
        const auto options = Options(count);
        EXPECT_EQ(MessageOf([&] { factory.FromChoice(line, Pointers(options), [](int) {}); }), message);
    }
}

// Building a line is enough to change the record; no command is run here. The timeline and the
// card come before the scene load and are gone after it, while the scene keeps its own tags and
// the later animation is added to it.
TEST(InkCommandFactory, TheWarmupRecordFollowsTheStageSinceTheLastSceneLoad) {
    InkCommandFactory factory;
    factory.FromTextLine(TaggedText("> timeline old_tl"));
    factory.FromTextLine(TaggedText("> erocard begin:card_1"));
    EXPECT_TRUE(EroCardCommand::IsCardVisible);
    EXPECT_EQ(InkCommandFactory::Warmup().ero.text(), "begin:card_1");
    factory.FromTextLine(TaggedText("> loadscene docks_night", {"wide"}));
    factory.FromTextLine(TaggedText("> animation drive"));
    const auto& w = InkCommandFactory::Warmup();
    EXPECT_EQ(w.scn.ToString(), "'docks_night' [wide]");
    EXPECT_TRUE(w.tl.IsEmpty());
    EXPECT_TRUE(w.ero.IsEmpty());
    EXPECT_EQ(w.anim.text(), "drive");
    factory.FromTextLine(TaggedText("> erocard end"));
    EXPECT_FALSE(EroCardCommand::IsCardVisible);
}

TEST(InkCommandFactory, WarmupCommandsRebuildExactlyTheSavedStage) {
    InkCommandFactory factory;
    // Plants a timeline that the saved stage lacks, to show that rebuilding replaces the current
    // record instead of merging into it.
    factory.FromTextLine(TaggedText("> timeline stale_tl"));
    InkCommandFactory::WarmupInfo saved;
    saved.scn = TaggedText("docks_night");
    saved.ero = TaggedText("begin:card_2");
    std::vector<std::string> built;
    // Empty fields of the saved stage give no command, so two of them yield two commands with the
    // scene first. Building them also writes the record anew, which the checks below read back.
    for (const auto& c : InkCommandFactory::BuildWarmupCommands(saved)) built.push_back(Describe(c));
    EXPECT_EQ(built, (std::vector<std::string>{"LoadSceneCommand [docks_night] ()", "EroCardCommand [begin:card_2] ()"}));
    EXPECT_TRUE(InkCommandFactory::Warmup().tl.IsEmpty());
    EXPECT_EQ(InkCommandFactory::Warmup().ero.text(), "begin:card_2");
    EXPECT_TRUE(InkCommandFactory::BuildWarmupCommands({}).empty());
}

TEST(InkCommandFactory, ANewStoryRunStartsOnAnEmptyStage) {
    { InkCommandFactory previous; previous.FromTextLine(TaggedText("> erocard begin:card_1")); }
    // The card shown by the previous run must not reach this one. The test does not tell whether
    // the end of the old factory or the start of the new one clears it.
    InkCommandFactory next;
    EXPECT_TRUE(InkCommandFactory::Warmup().ero.IsEmpty());
    EXPECT_FALSE(EroCardCommand::IsCardVisible);
}

TEST(InkCommandFactory, ALogFormNamesTheCommandItsTextAndTags) {
    InkCommandFactory factory;
    auto c = factory.FromTextLine(TaggedText("Hi.", {"hero", "smile"}));
    // A cast to a reference throws std::bad_cast on the wrong type, where a pointer cast would
    // give null. This form joins tags with a comma and a blank, unlike Describe(), and a choice
    // adds its option count.
    EXPECT_EQ(dynamic_cast<InkCommandBase&>(*c).ToString(), "INKCOM 'DialogCommand' | text: [Hi.] tags: (hero, smile)");
    const auto options = Options(2);
    auto q = factory.FromChoice(TaggedText("Go?", {"qte"}), Pointers(options), [](int) {});
    EXPECT_EQ(dynamic_cast<InkCommandBase&>(*q).ToString(), "INKCOM 'ChoiceQTECommand' | text: [Go?] tags: (qte) | choice count: 2");
}

}  // namespace
