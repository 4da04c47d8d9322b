// Runs the built kalvo-autoplay on small stories and reads the JSON lines it prints.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialize/JsonParser.h"
#include "tests/app/RunProgram.h"
#include "tests/game/persistence/TempDataDir.h"

namespace {

using nlohmann::json;

std::string Fixture(const char* name) { return std::string(KALVO_SOURCE_DIR) + "/tests/game/story/fixtures/" + name + ".json"; }

struct Play {
    int status = -1;
    std::vector<json> objects;  // every line of standard output, parsed
};

// Standard output only: the log goes to standard error.
Play Autoplay(const std::string& args, const std::string& env = {}) {
    const auto run = KalvoTest::RunCommand("(" + env + " timeout 60 " + KalvoTest::ProgramPath("kalvo-autoplay") + " " + args + " 2>/dev/null)");
    Play play{run.status, {}};
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        auto object = Engine::ParseJson(line);
        EXPECT_TRUE(object && object->is_object()) << line;
        if (object) play.objects.push_back(*object);
    }
    return play;
}

// A command's object without its running number.
json Unnumbered(json object) {
    object.erase("n");
    return object;
}

TEST(KalvoAutoplay, PrintsEachCommandAsAPlayerSawItAndTheEndOfTheStory) {
    const Play play = Autoplay(Fixture("demo_episode") + " --seed 7");
    ASSERT_EQ(play.status, 0);
    ASSERT_GE(play.objects.size(), 9u);
    const std::vector<json> expected = {
        {{"n", 1}, {"command", "LoadSceneCommand"}, {"person", nullptr}, {"emotion", nullptr}, {"text", "garage_night"}},
        {{"n", 2}, {"command", "TimelineCommand"}, {"person", nullptr}, {"emotion", nullptr}, {"text", "tl_garage_idle"}},
        {{"n", 3}, {"command", "DialogCommand"}, {"person", "hero"}, {"emotion", "smile"}, {"text", "Hello there."}},
        {{"n", 4}, {"command", "NarratorCommand"}, {"person", nullptr}, {"emotion", nullptr}, {"text", "Two lines\nin one."}},
        {{"n", 5}, {"command", "AnimationCommand"}, {"person", nullptr}, {"emotion", nullptr}, {"text", "idle"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(play.objects[i], expected[i]);
    const json& choice = play.objects[5];
    EXPECT_EQ(choice["command"], "ChoiceCommand");
    EXPECT_EQ(choice["person"], "mira");
    EXPECT_EQ(choice["text"], "Which way?");
    EXPECT_EQ(choice["options"], json({"Left", "Right"}));
    ASSERT_TRUE(choice["picked"].is_number_integer());
    const int picked = choice["picked"];
    ASSERT_TRUE(picked == 0 || picked == 1);
    // The story went down the picked branch.
    EXPECT_EQ(play.objects[6]["text"], picked == 0 ? "You went left." : "You went right.");
    EXPECT_EQ(play.objects[7]["text"], "So it goes.");
    EXPECT_EQ(play.objects.back(), json({{"end", "story"}}));
}

// Quitting after N commands and playing again on the same saves goes on with command N+1, the
// stage rebuilt by warmup commands first.
TEST(KalvoAutoplay, ASecondRunResumesWithTheCommandAfterTheLastOneCompleted) {
    const Play whole = Autoplay(Fixture("demo_episode") + " --seed 3");
    ASSERT_EQ(whole.status, 0);
    for (int n : {1, 3, 6}) {  // a stage command, a line, the choice
        SCOPED_TRACE(n);
        KalvoTest::TempDataDir data;
        const std::string common = Fixture("demo_episode") + " --seed 3 --data-dir " + data.path().string();
        const Play first = Autoplay(common + " --lines " + std::to_string(n));
        ASSERT_EQ(first.status, 0);
        ASSERT_EQ(first.objects.size(), static_cast<std::size_t>(n + 1));
        EXPECT_EQ(first.objects.back(), json({{"end", "lines"}}));
        for (int i = 0; i < n; ++i) EXPECT_EQ(first.objects[i], whole.objects[i]);

        const Play second = Autoplay(common);
        ASSERT_EQ(second.status, 0);
        std::size_t resumed = 0;
        while (resumed < second.objects.size() && second.objects[resumed].value("warmup", false)) ++resumed;
        ASSERT_LT(resumed, second.objects.size());
        EXPECT_EQ(Unnumbered(second.objects[resumed]), Unnumbered(whole.objects[n]));
        EXPECT_EQ(second.objects.back(), json({{"end", "story"}}));
    }
}

TEST(KalvoAutoplay, AnErrorEndsThePlayWithItsMessageAndAFailingStatus) {
    struct Case {
        std::string story, error;
        std::size_t commandsBefore;
    };
    for (const Case& c : {Case{Fixture("mute"), "Person emotionsID missing in text 'Hm.' [vera]", 1},
                          Case{"/no/such/story.json", "cannot read the story file /no/such/story.json", 0}}) {
        SCOPED_TRACE(c.story);
        const Play play = Autoplay(c.story);
        EXPECT_EQ(play.status, 1);
        ASSERT_EQ(play.objects.size(), c.commandsBefore + 1);
        EXPECT_EQ(play.objects.back(), json({{"end", "error"}, {"error", c.error}}));
    }
}

// Without a data folder every run starts afresh and the player's own folder is left alone.
TEST(KalvoAutoplay, WithoutADataFolderItPlaysInAFreshOneEachTime) {
    KalvoTest::TempDataDir home;
    const std::string env = "XDG_DATA_HOME=" + home.path().string();
    for (int run = 0; run < 2; ++run) {
        const Play play = Autoplay(Fixture("lines") + " --lines 2", env);
        ASSERT_EQ(play.status, 0);
        ASSERT_EQ(play.objects.size(), 3u);
        EXPECT_EQ(play.objects[0]["text"], "Sasha, pick up.");
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(KalvoAutoplay, BadArgumentsAreRefusedWithTheUsage) {
    for (const char* args : {"", "--lines", "story.json --lines -3", "story.json --seed x", "a.json b.json", "story.json --fast"}) {
        SCOPED_TRACE(args);
        const auto run = KalvoTest::RunProgram("kalvo-autoplay", args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("usage: kalvo-autoplay STORY.json"), std::string::npos);
    }
    EXPECT_EQ(KalvoTest::RunProgram("kalvo-autoplay", "--help").status, 0);
}

}  // namespace

// The shipped story, as players of different tastes would play it: every seed swipes and taps its
// gestures, and one that picks the premium kiss without the coins closes the popup and goes on.
TEST(KalvoAutoplay, TheDemoStoryPlaysToItsEndUnderSeveralSeedsInBothLanguages) {
    struct Case {
        const char* language;
        int seed;
    };
    for (const Case c : {Case{"en", 0}, Case{"en", 1}, Case{"en", 2}, Case{"ru", 3}}) {
        SCOPED_TRACE(std::string(c.language) + " seed " + std::to_string(c.seed));
        const std::string story = std::string(KALVO_SOURCE_DIR) + "/content/Catalog/story/redline." + c.language + ".json";
        const Play play = Autoplay(story + " --seed " + std::to_string(c.seed) + " --language " + c.language);
        ASSERT_FALSE(play.objects.empty());
        EXPECT_EQ(play.objects.back(), json({{"end", "story"}}));
        EXPECT_EQ(play.status, 0);
        int gestures = 0;
        std::map<std::string, int> seen;
        for (const json& o : play.objects) {
            ++seen[o.value("command", "")];
            if (o.value("command", "") == "ChoiceGestureCommand") {
                ++gestures;
                EXPECT_TRUE(o["picked"].is_number_integer()) << o;
            }
        }
        EXPECT_GT(gestures, 0);
        // Each of the three episodes reaches its end, through its titles, scenes and sounds.
        EXPECT_EQ(seen["EpisodeEndCommand"], 3);
        for (const char* command : {"InkTitleCommand", "LoadSceneCommand", "AudioCommandMusic", "AudioCommandAmbient",
                                    "AudioCommandSfx", "SaveCommand"})
            EXPECT_GT(seen[command], 0) << command;
    }
}
