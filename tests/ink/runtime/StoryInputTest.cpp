// Compiled stories and saved states from outside: what is read, what is refused and with which
// message, and a seeded mutation run that must end in a result or an Ink::Error, never a crash.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ink/runtime/Story.h"
#include "tests/ink/InkFixtures.h"
#include "tests/ink/runtime/TestStories.h"

namespace {

using Ink::Story;

constexpr std::string_view kEnds = R"({"inkVersion":21,"root":[["^Hi","\n","end",null],null],"listDefs":{}})";

TEST(InkStoryInput, RefusesAStoryThatCannotBeReadWithAClearMessage) {
    const struct {
        std::string json;
        std::string message;  // a part of the FormatError's text
    } cases[] = {
        {"", "empty"},
        {" \n\t", "empty"},
        {"\xEF\xBB\xBF", "empty"},
        {"[1, 2]", "not a JSON object"},
        {"inkVersion", "not a JSON object"},
        {std::string(kEnds.substr(0, 30)), "truncated"},
        {std::string(kEnds.substr(0, kEnds.size() - 1)), "truncated"},
        {std::string(kEnds) + " {}", "after the end"},
        {R"({"inkVersion":21,"root":["^a" "^b"]})", "line 1"},
        {R"({"inkVersion":22,"root":["done",null]})", "newer than the current version of the engine (21)"},
        {R"({"inkVersion":17,"root":["done",null]})", "too old"},
        {R"({"inkVersion":"x","root":["done",null]})", "version number not found"},
        {R"({"root":["done",null]})", "version number not found"},
        {R"({"inkVersion":21})", "Root node for ink not found"},
        {R"({"inkVersion":21,"root":7})", "Root node for ink is not a container"},
        {R"({"inkVersion":21,"root":["^a\u00"]})", "line 1"},
        {R"({"inkVersion":21,"root":["^a)" "\x01" R"("]})", "control character"},
    };
    for (const auto& c : cases) {
        try {
            Story story(c.json);
            ADD_FAILURE() << "read without complaint: " << c.json;
        } catch (const Ink::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "for " << c.json << "\n  the message was: " << e.what();
        }
    }
}

TEST(InkStoryInput, ReadsFormatVersions20And21WithOrWithoutAByteOrderMark) {
    // Version 20 writes tags as {"#": text} objects; 21 as text between "#" and "/#".
    const std::string v20 =
        R"({"inkVersion":20,"root":[[{"#":"author: Ann"},"^Hello ",{"#":"greet"},"\n","^Bye","\n","ev","str","^Go","/str","/ev",)"
        R"({"*":"0.c-0","flg":20},{"c-0":["\n","^Gone","\n","end",{"#f":5}]}],"done",{"#f":1}],"listDefs":{}})";
    for (const std::string& json : {v20, "\xEF\xBB\xBF" + v20}) {
        Story story(json);
        EXPECT_EQ(story.content().formatVersion, 20);
        EXPECT_EQ(story.Continue(), "Hello\n");
        EXPECT_EQ(story.currentTags(), (std::vector<std::string>{"author: Ann", "greet"}));
        EXPECT_EQ(story.Continue(), "Bye\n");
        ASSERT_EQ(story.currentChoices().size(), 1u);
        EXPECT_EQ(story.currentChoices()[0]->text, "Go");
        story.ChooseChoiceIndex(0);
        EXPECT_EQ(story.ContinueMaximally(), "Gone\n");
    }
    for (const std::string& json : {std::string(InkTestStories::kApi), "\xEF\xBB\xBF" + std::string(InkTestStories::kApi)}) {
        Story story(json);
        EXPECT_EQ(story.content().formatVersion, 21);
        EXPECT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
    }
}

// Content that is not where the story says, and stories that run away: each ends with an error.
TEST(InkStoryInput, EndsADamagedOrRunawayStoryWithAClearError) {
    const struct {
        const char* root;  // of the compiled story
        const char* message;
        long maxSteps = 0;  // 0: the story's default limits
        size_t maxOutput = 0;
    } cases[] = {
        // A divert to a path that is not there would jump to the nearest container: a silent loop.
        {R"([[{"->":"0.nowhere"},null],null])", "Divert target doesn't exist: 0.nowhere"},
        {R"([["^Hi ",{"->":"0.nowhere"},null],null])", "Divert target doesn't exist: 0.nowhere"},
        {R"([["^Hi ",{"->":"0.7"},null],null])", "Divert target doesn't exist: 0.7"},
        {R"([["ev","str","^Go","/str","/ev",{"*":"0.nowhere","flg":4},"done",null],null])", "Choice target not found: 0.nowhere"},
        {R"([["ev",{"CNT?":"0.nowhere"},"out","/ev","\n","done",null],null])", "Container for read count not found: 0.nowhere"},
        // A shuffle reserves memory by its count of elements.
        {R"([["ev",0,2000000000,"seq","out","/ev","\n","done",null],null])", "a shuffle of 2000000000 elements, more than the story's 2 containers"},
        {R"([["ev",1e300,1,"seq","out","/ev","\n","done",null],null])", "expected a sequence count within the range of ink numbers"},
        // Loops a compiler may well write: without output, and with output that never ends the line.
        {R"([[{"->":"0"},null],null])", "the story ran 1000 steps without finishing a line", 1000},
        {R"([["^Hi","\n",{"->":"0.1"},null],null])", "the story ran 1000 steps without finishing a line", 1000},
        {R"([["^Hi ",{"->":"0"},null],null])", "the story's line grew to 100 pieces of output", 0, 100},
    };
    for (const auto& c : cases) {
        Story story(std::string(R"({"inkVersion":21,"root":)") + c.root + "}");
        if (c.maxSteps) story.maxStepsPerLine = c.maxSteps;
        if (c.maxOutput) story.maxOutputPerLine = c.maxOutput;
        std::vector<std::string> errors;
        story.onError = [&errors](const std::string& message, bool isWarning) {
            if (!isWarning) errors.push_back(message);
        };
        for (int line = 0; line < 5 && story.canContinue(); ++line) story.Continue();
        EXPECT_FALSE(story.canContinue()) << c.root;
        ASSERT_EQ(errors.size(), 1u) << c.root;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.root << "\n  the error was: " << errors[0];
    }
}

TEST(InkStoryInput, RefusesABadSavedStateAndKeepsTheStateItHad) {
    Story story(InkTestStories::kApi);
    story.ContinueMaximally();
    story.ChooseChoiceIndex(0);
    const std::string good = story.state().ToJson();
    // The good state with one field changed.
    auto with = [saved = nlohmann::json::parse(good)](const std::string& field, int value) {
        nlohmann::json changed = saved;
        changed[nlohmann::json::json_pointer(field)] = value;
        return changed.dump();
    };
    const std::string thread = "/flows/DEFAULT_FLOW/callstack/threads/0";
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {"", "empty"},
        {good.substr(0, good.size() / 2), "truncated"},
        {"[]", "not a JSON object"},
        {"{}", "ink save format incorrect"},
        {R"({"inkSaveVersion":7})", "minimum is 8"},
        {R"({"inkSaveVersion":10,"flows":{}})", "'flows' is empty"},
        {R"({"inkSaveVersion":10,"flows":{"DEFAULT_FLOW":{"callstack":{"threads":[]}}}})", "a flow has no threads"},
        {R"({"inkSaveVersion":10,"flows":{"DEFAULT_FLOW":{"callstack":{"threadCounter":0,"threads":[{"callstack":[{"cPath":"0","idx":0,"exp":false,"type":0}],"threadIndex":0}]}}}})",
         "missing or invalid 'variablesState'"},
        // A location found only approximately warns, but the load fails later: no warning stays.
        {R"({"inkSaveVersion":10,"flows":{"DEFAULT_FLOW":{"callstack":{"threadCounter":0,"threads":[{"callstack":[{"cPath":"0","idx":0,"exp":false,"type":0}],"threadIndex":0,"previousContentObject":"0.nowhere"}]}}}})",
         "missing or invalid 'variablesState'"},
        // Counters that playing on would overflow, and indices outside the content.
        {with(thread + "/callstack/0/idx", INT_MAX), "'idx' is 2147483647, outside the content at '0.c-0' (-1 to 4)"},
        {with(thread + "/callstack/0/idx", 5), "'idx' is 5"},
        {with(thread + "/callstack/0/idx", -2), "'idx' is -2"},
        {with(thread + "/threadIndex", INT_MAX), "'threadIndex' is 2147483647"},
        {with("/flows/DEFAULT_FLOW/callstack/threadCounter", INT_MAX), "'threadCounter' is 2147483647"},
        {with("/turnIdx", INT_MAX), "'turnIdx' is 2147483647"},
        {with("/turnIdx", -2), "'turnIdx' is -2"},
        {with("/visitCounts/0.c-0", INT_MAX), "'visitCounts' is 2147483647"},
        {with("/visitCounts/0.c-0", -1), "'visitCounts' is -1"},
        {with("/turnIndices/0.c-0", INT_MAX), "'turnIndices' is 2147483647"},
    };
    for (const auto& c : cases) {
        try {
            story.state().LoadJson(c.json);
            ADD_FAILURE() << "loaded without complaint: " << c.json;
        } catch (const Ink::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "for " << c.json << "\n  the message was: " << e.what();
        }
    }
    EXPECT_EQ(story.state().ToJson(), good);
    EXPECT_EQ(story.currentWarnings(), std::vector<std::string>{});
    EXPECT_EQ(story.ContinueMaximally(), "You bought it. Doubling 24\n");
}

TEST(InkStoryInput, ASaveOfAChangedStoryResumesAtTheEndOfTheContentStillThere) {
    Story story(InkTestStories::kApi);
    story.ContinueMaximally();
    story.ChooseChoiceIndex(0);
    nlohmann::json saved = nlohmann::json::parse(story.state().ToJson());
    nlohmann::json& element = saved["flows"]["DEFAULT_FLOW"]["callstack"]["threads"][0]["callstack"][0];
    element["cPath"] = "0.c-0.gone";
    element["idx"] = INT_MAX;
    story.state().LoadJson(saved.dump());
    ASSERT_EQ(story.currentWarnings().size(), 1u);
    EXPECT_NE(story.currentWarnings()[0].find("so it was approximated to '0.c-0'"), std::string::npos) << story.currentWarnings()[0];
    const nlohmann::json loaded = nlohmann::json::parse(story.state().ToJson());
    EXPECT_EQ(loaded["flows"]["DEFAULT_FLOW"]["callstack"]["threads"][0]["callstack"][0]["idx"], 4);
}

// The quoted text starting at the first quote from `from` (quotes included), or npos.
std::pair<size_t, size_t> QuotedAt(const std::string& text, size_t from) {
    const size_t begin = text.find('"', from);
    if (begin == std::string::npos) return {std::string::npos, 0};
    size_t end = begin + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) return {std::string::npos, 0};
    return {begin, end + 1 - begin};
}

// Deletes, duplicates, overwrites or inserts a few bytes, cuts the text short, or puts one quoted
// text where another was (well-formed JSON whose paths, names and commands are out of place).
std::string Mutate(std::string text, std::mt19937& random) {
    static constexpr std::string_view kPieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "null", "-1", "1e999",
                                                   "\"^->\"", "\"->\"", "\"VAR?\"", "\"#f\"", "0.c-0", "\"ev\"", "\\u0000", "\xFF"};
    auto below = [&](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
    const int edits = 1 + int(random() % 4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = below(text.size());
        switch (random() % 7) {
        case 0: text.erase(at, 1 + below(8)); break;
        case 1: text.insert(at, text.substr(below(text.size()), 1 + below(16))); break;
        case 2: text[at] = char(random()); break;
        case 3: text.insert(at, kPieces[below(std::size(kPieces))]); break;
        case 4: text.resize(at); break;
        default: {
            const auto [to, toSize] = QuotedAt(text, at);
            const auto [from, fromSize] = QuotedAt(text, below(text.size()));
            if (to != std::string::npos && from != std::string::npos) text.replace(to, toSize, text.substr(from, fromSize));
            break;
        }
        }
    }
    return text;
}

// Plays a few lines and picks; the story may report errors but must not crash.
void PlayBriefly(Story& story) {
    story.onError = [](const std::string&, bool) {};
    for (int step = 0; step < 40; ++step) {
        if (story.canContinue()) {
            story.Continue();
        } else if (!story.currentChoices().empty()) {
            story.ChooseChoiceIndex(step % int(story.currentChoices().size()));
        } else {
            return;
        }
    }
}

int MutationRounds() {
    const char* rounds = std::getenv("KALVO_INK_FUZZ_ROUNDS");  // set higher for a longer search
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 60;
}

enum class Outcome { Played, Refused, Looped, Crashed };

// Runs one attempt in a child process: a mutation can make the story loop, which the runtime ends
// only after more steps than a brief play has time for, so such a play only costs its time limit.
template <typename Attempt>
Outcome InChild(Attempt attempt) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return Outcome::Crashed;
    if (child == 0) {
        // A brief play takes milliseconds even under the sanitizers.
        itimerval limit{};
        limit.it_value.tv_usec = 100000;
        ::setitimer(ITIMER_REAL, &limit, nullptr);
        int code = 0;
        try {
            attempt();
        } catch (const Ink::Error&) {
            code = 1;
        } catch (...) {
            code = 3;  // anything but the runtime's own errors is a fault
        }
        std::_Exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return Outcome::Looped;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::Played;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return Outcome::Refused;
    return Outcome::Crashed;
}

TEST(InkStoryInput, SurvivesRandomlyMutatedStoriesAndStates) {
    // Small fixtures that reach far into the format: choices, lists, tunnels, threads, functions.
    const char* const fixtures[] = {"choices", "lists_origins", "tunnels", "threads_advanced", "functions_advanced"};
    std::mt19937 random(20261223);
    int outcomes[4] = {};
    for (const char* name : fixtures) {
        const std::string json = InkFixtures::StoryJson(name);
        Story original(json);
        original.state().storySeed = 0;
        original.onError = [](const std::string&, bool) {};
        original.ContinueMaximally();
        const std::string state = original.state().ToJson();
        for (int round = 0; round < 2 * MutationRounds(); ++round) {
            const bool ofState = round % 2 == 1;
            const std::string mutated = Mutate(ofState ? state : json, random);
            // Most mutations are refused while reading; only those that read are played, in a child.
            std::optional<Story> story;
            try {
                if (ofState) {
                    story.emplace(json);
                    story->state().LoadJson(mutated);
                } else {
                    story.emplace(mutated);
                }
            } catch (const Ink::Error&) {
                ++outcomes[int(Outcome::Refused)];
                continue;
            }
            const Outcome outcome = InChild([&] { PlayBriefly(*story); });
            ++outcomes[int(outcome)];
            EXPECT_NE(outcome, Outcome::Crashed) << name << (ofState ? " state" : " story") << " mutation "
                                                 << round << " crashed the runtime:\n" << mutated;
        }
    }
    // Both outcomes occur, so the mutations neither always break nor never reach the reader.
    EXPECT_GT(outcomes[int(Outcome::Refused)], 0);
    EXPECT_GT(outcomes[int(Outcome::Played)], 0);
}

}  // namespace
