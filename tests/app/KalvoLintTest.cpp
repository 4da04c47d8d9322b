// Runs the built kalvo-lint on the demo story and on one fixture per class of error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/RunProgram.h"

namespace {

using LintRun = KalvoTest::ProgramRun;

// The tests tell three exit statuses apart: 0 when no error is found, even with warnings, 1 when a
// story has errors, and 2 when a file cannot be read as a story, the usage is wrong or a needed
// tool is missing. The arguments go as one string, so a caller with an unusual path quotes it
// itself, as the story map test does.
LintRun Lint(const std::string& args) { return KalvoTest::RunProgram("kalvo-lint", args); }

// Has to stay defined before kFixtures, which reads it while being initialised: within one file
// such objects are built in the order of their definitions.
const std::string kSource = KALVO_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/app/fixtures/lint";

// Takes the bare name, so "clean" becomes clean.json under kFixtures. The content folder is the
// fixtures' own and not the demo's, so persons, scenes and prices are looked up there.
LintRun LintFixture(const std::string& name) {
    return Lint("--content-dir " + kFixtures + "/content " + kFixtures + "/" + name + ".json");
}

// What one run said about one of its files: the file's finding and summary lines with the quoted
// story lines under them.
std::string BlockOf(const std::string& out, const std::string& file) {
    // Walks the output line by line with a flag that says whether the current line belongs to the
    // file. The flag can turn on again later, so the file's lines need not stand together. A file
    // that is not mentioned gives an empty block, on which the callers' searches fail.
    std::string block;
    bool inBlock = false;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        // The line keeps its newline, since callers match messages across line ends. In "ab\ncd"
        // the first line is taken from 0 with length 3, the next starts at 3, finds no newline and
        // runs to the end of the text.
        const std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        // The colon and space must follow the path directly. Findings on an ink source that carry
        // a line number, such as broken.ink:11:, do not match, so this helper suits compiled .json
        // stories.
        if (line.starts_with(file + ": "))
            inBlock = true;
        else if (!line.starts_with("    | "))
            inBlock = false;
        // A quoted line, marked by the bar, passes both branches above and leaves the flag as it
        // was, so it goes with the finding over it. Any other line that does not start with the
        // file's name ends the block.
        if (inBlock) block += line;
        // Without a final newline the position is set to the end of the text, which ends the loop;
        // adding 1 to npos would wrap to 0 and start over.
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return block;
}

}  // namespace

TEST(KalvoLint, FindsTheDemoStoryCleanInEveryLanguage) {
    for (const char* lang : {"en", "ru"}) {
        const LintRun run = Lint("--content-dir " + kSource + "/content " + kSource + "/content/Catalog/story/redline." + lang + ".json");
        EXPECT_EQ(run.status, 0) << run.out;
        // The leading space keeps a count such as "10 error(s)" from matching.
        EXPECT_NE(run.out.find(" 0 error(s), 0 warning(s)"), std::string::npos) << run.out;
    }
}

// The counterpart of the table of errors below: it catches a check that has become too strict and
// reports forms the game accepts.
TEST(KalvoLint, PassesAFixtureThatUsesEveryFormCorrectly) {
    const LintRun run = LintFixture("clean");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("0 error(s), 0 warning(s)"), std::string::npos) << run.out;
}

TEST(KalvoLint, ReportsEachClassOfErrorWithItsPlaceLineAndTheGamesMessage) {
    // The message is the full text after the place and severity, while the line need only be part
    // of the quoted story text, as with "#bust:mail".
    struct Case {
        const char* fixture;
        const char* message;
        const char* line;
    };
    // The messages are compared character for character, so their spelling here has to follow what
    // the program prints. A new class of error needs a fixture of the same name with that single
    // fault, placed in the stitch scene.part.
    const Case cases[] = {
        {"unknown_command", "unexpected command type 'teleport'", ">>> teleport docks"},
        {"command_pattern", "Ink command '>>> episodeend' did not math the regex", ">>> episodeend"},
        {"malformed_tag", "expected 1 or 2 elements in 'name:a:b'", "Hi. #dash #smile #name:a:b"},
        {"empty_tag", "empty tag in ':x'", "Hi. #dash #smile #:x"},
        {"duplicate_tag", "An item with the same key has already been added. Key: smile", "Hi."},
        {"missing_person", "Person tagID missing in text 'Hello there.' [smile]", "Hello there. #smile"},
        {"missing_emotion", "Person emotionsID missing in text 'Hello there.' [dash]", "Hello there. #dash"},
        {"bad_bust", "unexpected bust icon: mail", "#bust:mail"},
        {"person_without_asset", "No catalog entry for address 'persons/zoe'", "#zoe #smile"},
        {"emotion_without_sprite", "can't find the sprite with id 'drunk' in group 'emotion' [persons/hero-dark]", "#hero #drunk"},
        {"unknown_outfit", "can't find the sprite with id 'cape' in group 'clothes' [persons/dash]", ">>> outfit cape #dash"},
        {"outfit_without_person", "Person tagID missing in text 'jacket' []", ">>> outfit jacket"},
        {"unknown_filter", "no filter with id wf_nope", ">>> wardrobe wf_nope"},
        {"unknown_scene", "No catalog entry for address 'nowhere'", ">>> loadscene nowhere"},
        {"unknown_timeline", "found not timeline with id 'tl_night'. Avalable timelines are: 'tl_docks'. Scene: 'docks'",
         ">>> timeline tl_night"},
        {"unknown_section", "section 'departure' not found [timeline tl_docks]", ">>> animation departure"},
        {"animation_without_timeline", "no timeline selected in scene 'docks' before the animation 'arrival'",
         ">>> animation arrival"},
        {"minigame_without_root", "object locator did not found active objects with tag 'Minigame' [scene card_kiss]",
         ">>> minigame trash"},
        {"unknown_card", "No catalog entry for address 'card_none'", ">>> erocard begin:card_none"},
        {"bad_card", "ero card command bad semantics: 'open' []", ">>> erocard open"},
        {"bad_ad", "unknown payload string 'later'", ">>> showad later"},
        {"bad_fade", "input string 'slow' is not a number", "#fade:slow"},
        {"test_without_subcommand", "Expected subcomand for this class: ''jacket' []'", ">>> test jacket"},
        {"unknown_subcommand", "Unexpected subcomnad 'wallet'", ">>> test@wallet jacket"},
        {"unknown_condition", "Unexpected Test Condition nameId: 'night'", ">>> test@cond night"},
        {"bad_episode_end", "input string 'one' is not an integer", ">>> episodeend 1,one,0"},
        {"timer_without_value", "timer tag is specified w/o value", "Pick. #dash #smile #timer"},
        {"timer_not_a_number", "timer tag value invalid parse to float: 'soon'", "#timer:soon"},
        {"gesture_count", "expected 1 coices, got 2. Gesture type: Tap", "Tap it. #narrator #gesture:tap"},
        {"unknown_gesture", "unknown gesture type: 'up'", "#gesture:up"},
        {"premium_with_timer", "prem and timers can't be mixed", "#prem:kiss #timer:4"},
        {"unknown_premium", "no price for the premium item 'hug' [story/prices]", "#prem:hug"},
        {"choice_in_card", "no choices in ero-card mode", "Pick. #dash #smile"},
        {"choice_without_person", "Person tagID missing in text 'Pick.' [smile]", "Pick. #smile"},
    };
    // One run over every fixture, as build-content lints several stories at once.
    std::string files;
    // Each path brings its own leading space, so the list can be appended directly to the content
    // folder below.
    for (const Case& c : cases) files += " " + kFixtures + "/" + c.fixture + ".json";
    const LintRun run = Lint("--content-dir " + kFixtures + "/content" + files);
    // The status covers the whole run and would be 1 with a single faulty fixture, so the loop
    // below has to check each one by its own block.
    EXPECT_EQ(run.status, 1) << run.out;
    for (const Case& c : cases) {
        // Cutting out the fixture's own lines keeps one story's finding from satisfying another's
        // check, as several cases share most of their message.
        const std::string block = BlockOf(run.out, kFixtures + "/" + c.fixture + ".json");
        // The newline and the bar after the message pin its end, so a longer message that merely
        // begins the same way fails.
        EXPECT_NE(block.find(std::string("scene.part: error: ") + c.message + "\n    | "), std::string::npos)
            << c.fixture << "\n" << block;
        EXPECT_NE(block.find(c.line), std::string::npos) << c.fixture << "\n" << block;
        // The summary counts all errors of the file, so a second finding caused by the same fault
        // shows up here. The leading space rules out 11 or 21.
        EXPECT_NE(block.find(" 1 error(s)"), std::string::npos) << c.fixture << " reports more than its fault\n" << block;
    }
}

TEST(KalvoLint, PlacesALineInAConditionalBranchInItsKnotNotInAStitch) {
    const LintRun run = LintFixture("branch_place");
    EXPECT_EQ(run.status, 1) << run.out;
    // In compiled ink a conditional branch is a container nested in its knot, much as a stitch is.
    // The colon straight after "scene" shows that the branch's inner name was not taken for a
    // stitch.
    EXPECT_NE(run.out.find("branch_place.json: scene: error: Person tagID missing in text 'Hello there.' [smile]\n"
                           "    | Hello there. #smile\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" 1 error(s)"), std::string::npos) << run.out;
}

TEST(KalvoLint, LeavesTheOptionCountOfAGestureWithConditionalOptionsToThePlay) {
    // Two options are written, but one is offered only while "ready" holds: the count is not an error.
    const LintRun run = LintFixture("gesture_conditional");
    EXPECT_EQ(run.status, 0) << run.out;
    // Compare the gesture_count fixture, where the same tap with two options is an error: there
    // the count is certain before the story is played, here it is not.
    EXPECT_NE(run.out.find("scene.part: warning: the gesture's options depend on conditions: their count (1 expected)"),
              std::string::npos)
        << run.out;
}

TEST(KalvoLint, WarnsOfSoundsTheLoadedSceneDoesNotOffer) {
    // The game logs these and plays nothing, so they warn without failing the story.
    const LintRun run = LintFixture("scene_sounds");
    EXPECT_EQ(run.status, 0) << run.out;
    // Here the scene docks has a sound provider but no clip of that name; the next check is on a
    // scene with no provider at all, which gives a different message.
    EXPECT_NE(run.out.find("scene.part: warning: [SceneAudioClipProvider] clip not found! name 'horn' chanel 'SFX' "
                           "scene 'docks'\n    | >>> audiosfx horn\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("scene.part: warning: No sound provider found in scenes [scene card_kiss]\n"
                           "    | >>> audiomusic wind\n"),
              std::string::npos)
        << run.out;
    // The two warnings are the horn and the wind above, so anything else in the fixture must pass
    // silently.
    EXPECT_NE(run.out.find(" 0 error(s), 2 warning(s)"), std::string::npos) << "a stop by name needs no clip\n" << run.out;
}

TEST(KalvoLint, RefusesFilesThatAreNotCompiledStories) {
    EXPECT_EQ(Lint(kFixtures + "/content/Catalog/prices.txt").status, 2);
    // A missing ink source gives 2, unlike one that is read but refused by the compiler, which
    // gives 1 in a later test.
    EXPECT_EQ(Lint(kFixtures + "/no-such-source.ink").status, 2);
    // An unreadable file outweighs errors in the others.
    EXPECT_EQ(Lint("--content-dir " + kFixtures + "/content " + kFixtures + "/bad_ad.json " + kFixtures + "/nope.json").status, 2);
    EXPECT_EQ(Lint(kFixtures + "/no-such-file.json").status, 2);
    EXPECT_EQ(Lint("").status, 2);
}

TEST(KalvoLint, StopsAtTheRuntimesDepthLimitOnADeeplyNestedStory) {
    // The runtime's own reader refuses it; a recursive reader of its own would overflow the stack.
    const int depth = 20000;
    // TempDir ends with a separator, so the file name is appended directly.
    const std::string file = ::testing::TempDir() + "kalvo-lint-deep.json";
    // The brackets are balanced and the rest is well formed, so depth is the only reason to refuse
    // the file. The stream is a temporary that closes at the end of this statement, so the text is
    // on disk before the program reads it.
    std::ofstream(file) << "{\"inkVersion\":21,\"root\":" << std::string(depth, '[') << "\"^x\",null"
                        << std::string(depth, ']') << ",\"listDefs\":{}}";
    const LintRun run = Lint("--content-dir " + kFixtures + "/content " + file);
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(file + ": Invalid JSON at line 1, column "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": nesting is too deep\n"), std::string::npos) << run.out;
}

TEST(KalvoLint, AnswersUsageQuestionsAndMistakesBeforeReadingAStory) {
    struct Case {
        std::string args;
        int status;
        std::string said;
    };
    // Starts with a space so that it can follow an option directly.
    const std::string story = " " + kFixtures + "/clean.json";
    const Case cases[] = {
        {"--help", 0, "usage: kalvo-lint [--content-dir DIR] STORY.json|STORY.ink...\n"},
        // A folder that is not there would make every address of the story look missing.
        {"--content-dir " + kFixtures + "/no-such-folder" + story, 2,
         "kalvo-lint: no content folder at " + kFixtures + "/no-such-folder\n"},
        {"--content-dir=" + kFixtures + "/clean.json" + story, 2, "kalvo-lint: no content folder at "},
        {"--strict" + story, 2, "usage: kalvo-lint"},
    };
    for (const Case& c : cases) {
        const LintRun run = Lint(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        // The expected text may be just the beginning of what is said, as with the bare "usage:
        // kalvo-lint".
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.args << "\n" << run.out;
        // clean.json has no errors against its proper content folder, so an "error:" here would
        // mean that the story was checked in spite of the bad arguments.
        EXPECT_EQ(run.out.find("error:"), std::string::npos) << "the story was blamed: " << c.args << "\n" << run.out;
    }
}

TEST(KalvoLint, ReportsEachContentFaultOfAnInkSourceAtItsFileAndLine) {
    // The source is compiled by the project's compiler; faults in an included file name that file.
    const std::string source = kFixtures + "/sources/broken.ink", more = kFixtures + "/sources/broken_more.ink";
    const LintRun run = Lint("--content-dir " + kFixtures + "/content " + source);
    EXPECT_EQ(run.status, 1) << run.out;
    // A fault in the main source starts with its path and line. One in an included file has the
    // main source first, then the included path and line, so it can still be traced to the story
    // that was linted. An entry without a final newline checks just the start of its message.
    const std::string expected[] = {
        source + ":11: scene.part: error: can't find the sprite with id 'drunk' in group 'emotion' [persons/hero-dark]\n"
                 "    | Hello there. #hero #drunk\n",
        source + ":12: scene.part: error: found not timeline with id 'tl_night'.",
        // Vera's name row lacks a language, so the game drops it; the next line names her itself.
        source + ":13: scene.part: error: can't find key with id PERSON_NAME_VERA: the caption shows no name "
                 "[localization-table.csv]\n    | Hey. #vera #smile\n",
        source + ":15: scene.part: error: no filter with id wf_nope\n",
        source + ": " + more + ":2: more: error: no price for the premium item 'hug' [story/prices]\n",
        source + ": " + more + ":5: more: error: No catalog entry for address 'nowhere'\n",
    };
    // In source order: the main file first, then the included one.
    std::size_t after = 0;
    for (const std::string& finding : expected) {
        const std::size_t at = run.out.find(finding);
        EXPECT_NE(at, std::string::npos) << finding << "\n" << run.out;
        // A missing finding must not be stored as the last position: npos is the largest value,
        // and every later order check would then fail too.
        if (at == std::string::npos) continue;
        EXPECT_GE(at, after) << finding << "\n" << run.out;
        after = at;
    }
    // Four errors from the main source and two from the included one, the same six as listed
    // above, so nothing else may be reported.
    EXPECT_NE(run.out.find(source + ": 8 lines, 6 error(s), 0 warning(s)\n"), std::string::npos) << run.out;
}

TEST(KalvoLint, ShowsTheCompilersErrorsForASourceItRefuses) {
    const std::string file = ::testing::TempDir() + "kalvo-lint-refused.ink";
    // The divert leads to a knot that does not exist, so the file can be read but not compiled.
    // That is why the status below is 1 and not 2.
    std::ofstream(file) << "-> nowhere_knot\n";
    const LintRun run = Lint("--content-dir " + kFixtures + "/content " + file);
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 1) << run.out;
    // The knot's name can only come from the compiler's own message, which has to be passed on
    // along with the linter's closing line.
    EXPECT_NE(run.out.find("nowhere_knot"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(file + ": error: the ink compiler refused the source"), std::string::npos) << run.out;
}

TEST(KalvoLint, DrawsTheStoryMapWithGraphvizWhateverTheFileIsCalled) {
    // A name a shell would split or expand: dot runs by its argument vector.
    const std::string dir = ::testing::TempDir() + "kalvo lint map;$(echo x)";
    std::filesystem::create_directories(dir);
    const std::string svg = dir + "/map.svg";
    // The single quotes are for the shell that starts the linter in this test, so that the name
    // reaches it unchanged. Without --map the drawing's path is taken as one more story.
    const LintRun run = Lint(kFixtures + "/sources/map.ink '" + svg + "'");
    EXPECT_NE(run.status, 0) << "--map is needed\n" << run.out;
    const LintRun map = Lint("--map " + kFixtures + "/sources/map.ink '" + svg + "'");
    ASSERT_EQ(map.status, 0) << map.out;
    std::ifstream in(svg);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comes before the next ASSERT, which leaves the test on failure and would leave the folder
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_NE(text.find("<svg"), std::string::npos) << text;
    // Node and edge titles as dot writes them: knots, a stitch, the options and where each leads.
    for (const char* title : {"docks", "docks.pier", "race", "END", "(top)&#45;&gt;docks", "docks&#45;&gt;choice 1",
                              "choice 1&#45;&gt;docks.pier", "choice 2&#45;&gt;race", "race&#45;&gt;END",
                              "docks.pier&#45;&gt;END"})
        EXPECT_NE(text.find(std::string("<title>") + title + "</title>"), std::string::npos) << title;
    // These are the visible labels, unlike the titles above: the stitch is titled docks.pier but
    // shown as pier, and options show their text while their titles are numbered.
    for (const char* label : {">Left lane</text>", ">Right lane</text>", ">pier</text>"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    EXPECT_EQ(text.find("docks&#45;&gt;race"), std::string::npos) << "the knot reaches the race only through an option";
}

TEST(KalvoLint, SaysWhereToGetGraphvizWhenDotIsMissing) {
    const std::string svg = ::testing::TempDir() + "kalvo-lint-nodot.svg";
    // The shell finds env by the usual PATH, and only the linter that env starts gets the one
    // without dot.
    const auto run = KalvoTest::RunCommand("env PATH=/nonexistent " + KalvoTest::ProgramPath("kalvo-lint") + " --map " +
                                           kFixtures + "/clean.json " + svg);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("kalvo-lint: cannot run dot: No such file or directory (Graphviz draws the map"), std::string::npos)
        << run.out;
    // A run that could not draw must not leave an empty or partial drawing behind.
    EXPECT_FALSE(std::filesystem::exists(svg));
}

TEST(KalvoLint, ChecksTheEndOfEpisodeTextsInTheInterfaceTable) {
    // A copy of the fixture content whose table lacks the replay's text and fills the first
    // end's in one language only, which the game skips.
    const std::filesystem::path content = ::testing::TempDir() + "kalvo-lint-texts";
    // Clears what an interrupted run may have left, since the copy below fails on files that
    // already exist.
    std::filesystem::remove_all(content);
    std::filesystem::copy(kFixtures + "/content", content, std::filesystem::copy_options::recursive);
    // Replaces the copied table. The person names stay in both languages so that they cause no
    // errors of their own. EPISODE_END_P_UP_TEXT is absent, and the WITHREWARD row ends in a
    // comma, which leaves its Russian text empty.
    std::ofstream(content / "Resources" / "localization-table.csv")
        << "key,en,ru\nPERSON_NAME_DASH,Dash,Дэш\nPERSON_NAME_HERO,Sasha,Саша\nEPISODE_END_P_UP_TEXT_WITHREWARD,Over.,\n";
    // The same story passes with the untouched content, so whatever is reported here comes from
    // the table.
    const LintRun run = Lint("--content-dir " + content.string() + " " + kFixtures + "/clean.json");
    std::filesystem::remove_all(content);
    EXPECT_EQ(run.status, 1) << run.out;
    // An absent key and a half-filled one give the same message. The first key is the beginning of
    // the second, but the colon after it in the searched text keeps one finding from standing in
    // for the other.
    for (const char* key : {"EPISODE_END_P_UP_TEXT", "EPISODE_END_P_UP_TEXT_WITHREWARD"})
        EXPECT_NE(run.out.find(std::string("scene.part: error: can't find key with id ") + key +
                               ": the end-of-episode popup shows no text [localization-table.csv]\n    | >>> episodeend 1,1,0\n"),
                  std::string::npos)
            << key << "\n" << run.out;
    EXPECT_NE(run.out.find(" 2 error(s), 0 warning(s)"), std::string::npos) << run.out;
}
