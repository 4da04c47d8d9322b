// Story states cross between our runtime and the JS runtime both ways: states the JS runtime
// saved (tests/ink/fixtures/NAME.state.N.json) play on here, and states saved here play on there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ink/runtime/Json.h"
#include "ink/runtime/Story.h"
#include "tests/ink/InkFixtures.h"
#include "tests/ink/runtime/TestStories.h"

namespace fs = std::filesystem;

namespace {

struct SavedState {
    std::string fixture;
    int picks;
};

void PrintTo(const SavedState& state, std::ostream* os) {
    *os << state.fixture << ".state." << state.picks << ".json";
}

std::vector<SavedState> AllSavedStates() {
    std::vector<SavedState> states;
    for (const auto& [name, n] : InkFixtures::SavedStates()) states.push_back({name, n});
    return states;
}

// Plays on from the story's current state, writing text, choice and pick lines the way
// kalvo-ink does, until the story ends or the picks run out (or right after the last pick).
std::vector<std::string> PlayOn(Ink::Story& story, const std::vector<int>& picks, bool stopAfterLastPick = false) {
    std::vector<std::string> lines;
    size_t next = 0;
    for (;;) {
        while (story.canContinue()) {
            const std::string text = story.Continue();
            lines.push_back(nlohmann::ordered_json{{"text", text}, {"tags", story.currentTags()}}.dump());
        }
        const auto choices = story.currentChoices();
        if (choices.empty()) return lines;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Ink::Choice* choice : choices) list.push_back({{"text", choice->text}, {"tags", choice->tags}});
        lines.push_back(nlohmann::ordered_json{{"choices", list}}.dump());
        if (next >= picks.size()) return lines;
        lines.push_back(nlohmann::json{{"pick", picks[next]}}.dump());
        story.ChooseChoiceIndex(picks[next++]);
        if (stopAfterLastPick && next == picks.size()) return lines;
    }
}

// The closing lines of a play that ran: every global variable, then the end.
void AppendEnd(Ink::Story& story, std::vector<std::string>& lines) {
    Ink::JsonWriter variables;
    story.variablesState().WriteAllJson(variables);
    lines.push_back("{\"variables\":" + variables.str() + "}");
    lines.push_back(R"({"end":true})");
}

std::vector<int> PicksFrom(const std::string& fixture, int n) {
    const auto all = InkFixtures::Choices(fixture);
    return {all.begin() + std::min<std::ptrdiff_t>(n, std::ssize(all)), all.end()};
}

class InkStateInterchange : public testing::TestWithParam<SavedState> {};

TEST_P(InkStateInterchange, LoadsAStateSavedByTheJsRuntimeAndPlaysOnAlike) {
    const auto& [fixture, n] = GetParam();
    Ink::Story story(InkFixtures::StoryJson(fixture));
    story.state().LoadJson(
        InkFixtures::ReadFile(InkFixtures::Dir() / (fixture + ".state." + std::to_string(n) + ".json")));
    auto actual = PlayOn(story, PicksFrom(fixture, n));
    AppendEnd(story, actual);
    const auto difference = InkFixtures::FirstDifference(InkFixtures::ResumedTranscript(fixture, n), actual);
    EXPECT_TRUE(difference.empty()) << fixture << " from state " << n << ", " << difference;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the JS runtime on `state` of the story in `storyJson` and returns its transcript lines.
std::vector<std::string> ContinueInJs(const std::string& name, std::string_view storyJson, const std::string& state,
                                      const std::vector<int>& picks) {
    const fs::path dir = fs::temp_directory_path() /
                         ("kalvo-ink-state-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path stateFile = dir / "state.json";
    std::ofstream(stateFile, std::ios::binary) << state;
    const fs::path story = dir / "story.json";
    std::ofstream(story, std::ios::binary) << storyJson;
    std::string choices;
    for (int p : picks) choices += (choices.empty() ? "" : ",") + std::to_string(p);
    const fs::path script = fs::path(KALVO_SOURCE_DIR) / "tools" / "ink" / "continue-state.mjs";
    std::string command = "node " + Quoted(script.string()) + " " + Quoted(story.string()) + " " +
                          Quoted(stateFile.string()) + (choices.empty() ? "" : " --choices " + choices) + " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    fs::remove_all(dir);
    return InkFixtures::SplitLines(output);
}

TEST_P(InkStateInterchange, SavesAStateTheJsRuntimeLoadsAndPlaysOnAlike) {
    INK_REQUIRE_JS_RUNTIME();
    const auto& [fixture, n] = GetParam();
    const auto picks = InkFixtures::Choices(fixture);
    Ink::Story story(InkFixtures::StoryJson(fixture));
    story.state().storySeed = InkFixtures::Seed(fixture);
    if (n > 0) {
        // Play up to the n-th pick, then save just after it, as the JS runtime did for its state file.
        PlayOn(story, {picks.begin(), picks.begin() + std::min<std::ptrdiff_t>(n, std::ssize(picks))}, true);
    }
    const auto actual = ContinueInJs(fixture, InkFixtures::StoryJson(fixture), story.state().ToJson(), PicksFrom(fixture, n));
    const auto difference = InkFixtures::FirstDifference(InkFixtures::ResumedTranscript(fixture, n), actual);
    EXPECT_TRUE(difference.empty()) << fixture << " after " << n << " picks, " << difference;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InkStateInterchange, testing::ValuesIn(AllSavedStates()),
                         [](const testing::TestParamInfo<SavedState>& info) {
                             return info.param.fixture + "_after_" + std::to_string(info.param.picks) + "_picks";
                         });

// Flows are the host's: a state with a second flow current, and the default flow waiting mid-way.
TEST(InkStateInterchangeFlows, SavesSeveralFlowsTheJsRuntimeLoadsAndPlaysOnAlike) {
    INK_REQUIRE_JS_RUNTIME();
    Ink::Story story(InkTestStories::kApi);
    ASSERT_EQ(story.Continue(), "Hello Ann, you have 10 gold.\n");
    story.SwitchFlow("side");
    story.ChoosePathString("side");
    ASSERT_EQ(story.Continue(), "Side line one.\n");
    const std::string saved = story.state().ToJson();

    Ink::Story resumed(InkTestStories::kApi);
    resumed.state().LoadJson(saved);
    EXPECT_EQ(resumed.currentFlowName(), "side");
    auto expected = PlayOn(resumed, {});
    AppendEnd(resumed, expected);
    const auto actual = ContinueInJs("flows", InkTestStories::kApi, saved, {});
    EXPECT_EQ(InkFixtures::FirstDifference(expected, actual), "");
    // The default flow kept its place.
    resumed.SwitchToDefaultFlow();
    EXPECT_EQ(resumed.Continue(), "hey!\n");
}

}  // namespace
