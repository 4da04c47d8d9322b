// Runs the built kalvo-autoplay on small stories and reads the JSON lines it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    for (const char* args : {"", "--lines", "story.json --lines -3", "story.json --seed x", "a.json b.json", "story.json --fast",
                             "story.json --explore --seeds 0", "story.json --economy", "story.json --report x"}) {
        SCOPED_TRACE(args);
        const auto run = KalvoTest::RunProgram("kalvo-autoplay", args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("usage: kalvo-autoplay STORY.json"), std::string::npos);
    }
    EXPECT_EQ(KalvoTest::RunProgram("kalvo-autoplay", "--help").status, 0);
}

std::string Explored(const std::string& args, int expectedStatus, const std::string& report) {
    const std::string dir = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/explore";
    const auto run = KalvoTest::RunProgram(
        "kalvo-autoplay", dir + "/explore.json --explore --content-dir " + dir + "/content --report " + report + " " + args);
    EXPECT_EQ(run.status, expectedStatus) << run.out;
    std::ifstream in(report + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(run.out.find(text), std::string::npos) << "the report is printed as well\n" << run.out;
    return text;
}

// The fixture has four forks' worth of routes (two options, a yes/no inventory test, a text one
// the story compares with "jacket", the premium kiss or not), one option whose condition never
// holds and the line behind it.
TEST(KalvoAutoplay, TheExplorerCountsWhatTheSeedsReachedAndNeverReached) {
    const std::string report = ::testing::TempDir() + "kalvo-explore";
    const std::string text = Explored("--seeds 64", 0, report);
    for (const char* said : {"64 seed(s), 16 distinct route(s)\n", "lines: 12 of 13 reached (92%)\n",
                             "options: 4 of 5 reached (80%)\n",
                             "lines never reached:\n  ep1: Never said. #dash #smile\n\noptions never taken:\n"
                             "  ep1: [Hidden] after \"Ready to go?\"\n\nroutes:\n",
                             // 9 words at 250 a minute and 5 taps of half a second.
                             "5 lines, 2 choices, 1 episode(s) ended, reading 4.7s, end: story\n    took: Yes / Later\n"})
        EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
    EXPECT_EQ(text.find("coins"), std::string::npos) << "the economy is off\n" << text;
    std::ifstream in(report + ".html");
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<tr class=\"never\"><td>ep1</td><td>Never said. #dash #smile</td><td>0</td></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>Ready to go?</td><td>Hidden</td><td>0</td>"), std::string::npos) << html;
    // Half the routes answer the test with yes: the other branch, run while the runtime looked
    // past the test's line, was not shown in them.
    EXPECT_NE(html.find("<td>Tested yes. #narrator</td><td>8</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>Tested no. #narrator</td><td>8</td>"), std::string::npos) << html;
    // One seed finds one route.
    EXPECT_NE(Explored("--seeds 1 --seed 7", 0, report).find("1 seed(s), 1 distinct route(s)\n"), std::string::npos);
    std::filesystem::remove(report + ".txt");
    std::filesystem::remove(report + ".html");
}

// The kiss costs 50 coins in episode 2; by then a player who never pays has the fresh profile's
// 0 coins, two daily rewards of 10 and one finished episode's 20: 40, 10 short, one 15-coin advert.
TEST(KalvoAutoplay, TheExplorerWeighsEachRoutesPremiumCoinsAgainstTheFreeOnes) {
    const std::string report = ::testing::TempDir() + "kalvo-explore-economy";
    const std::string text = Explored("--seeds 64 --economy", 0, report);
    EXPECT_NE(text.find("a player who never pays: 0 coins to start, 10 a day (one episode a day), 20 an episode finished, "
                        "15 an advert\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("took: Yes / Kiss\n    coins: 50\n    episode 2: 'kiss' 50 coins, 50 spent so far, 40 earned by then: "
                        "short by 10 (1 advert(s) make it up)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("took: Yes / Later\n    coins: 0 (no premium option taken)\n"), std::string::npos) << text;
    // A file that is not a story is refused, however much of the content is read first.
    const std::string notAStory = std::string(KALVO_SOURCE_DIR) + "/tests/app/fixtures/explore/content/catalog.json";
    const auto refused = KalvoTest::RunProgram("kalvo-autoplay", notAStory + " --explore --economy --report " + report);
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("kalvo-autoplay: " + notAStory + ": "), std::string::npos) << refused.out;
    std::filesystem::remove(report + ".txt");
    std::filesystem::remove(report + ".html");
}

TEST(KalvoAutoplay, TheExplorerCoversTheDemoStory) {
    const std::string report = ::testing::TempDir() + "kalvo-explore-demo";
    const auto run = KalvoTest::RunProgram("kalvo-autoplay", std::string(KALVO_SOURCE_DIR) +
                                                                 "/content/Catalog/story/redline.en.json --explore --economy --report " + report);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("lines: 211 of 211 reached (100%)\noptions: 22 of 22 reached (100%)\n"), std::string::npos) << run.out;
    // Every route plays to the story's end.
    std::size_t ends = 0;
    for (std::size_t at = run.out.find(", end: "); at != std::string::npos; at = run.out.find(", end: ", at + 1)) {
        ++ends;
        EXPECT_EQ(run.out.compare(at, 13, ", end: story\n"), 0) << run.out.substr(at, 80);
    }
    EXPECT_GT(ends, 10u) << run.out;
    std::filesystem::remove(report + ".txt");
    std::filesystem::remove(report + ".html");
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
