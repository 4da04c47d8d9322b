// Plays every fixture story with our runtime and compares the transcript with the JS runtime's.
// Regenerate the expected files with scripts/build-ink-fixtures after changing a fixture.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "ink/cli/Player.h"
#include "tests/ink/InkFixtures.h"

namespace {

class InkConformance : public testing::TestWithParam<std::string> {
protected:
    void ExpectSamePlay(bool roundtrip) {
        const std::string& name = GetParam();
        const auto expected = InkFixtures::ExpectedTranscript(name, roundtrip);
        ASSERT_FALSE(expected.empty()) << name << ".expected.jsonl is empty";

        Ink::PlayOptions options;
        options.choices = InkFixtures::Choices(name);
        options.useChoices = true;
        options.roundtrip = roundtrip;
        options.seed = InkFixtures::Seed(name);
        std::ostringstream out;
        const int status = Ink::Play(InkFixtures::StoryJson(name), options, out);

        const auto actual = InkFixtures::SplitLines(out.str());
        const std::string difference = InkFixtures::FirstDifference(expected, actual);
        EXPECT_TRUE(difference.empty()) << name << (roundtrip ? " (roundtrip)" : "") << ", " << difference;
        // The JS play ends with {"end":true} when it ran and with an error line otherwise.
        const bool ran = expected.back() == R"({"end":true})";
        EXPECT_EQ(status, ran ? 0 : 1) << name;
    }
};

TEST_P(InkConformance, PlaysLikeTheJsRuntime) {
    ExpectSamePlay(false);
}

TEST_P(InkConformance, PlaysLikeTheJsRuntimeWithASaveAndReloadAfterEveryPick) {
    ExpectSamePlay(true);
}

// One fixture per test keeps each run of the compiler short.
TEST_P(InkConformance, CommittedOutputsAreWhatTheJsRuntimeWritesToday) {
    INK_REQUIRE_JS_RUNTIME();
    const std::filesystem::path script = std::filesystem::path(KALVO_SOURCE_DIR) / "tools" / "ink" / "fixtures.mjs";
    const std::string command = "node '" + script.string() + "' --check '" + GetParam() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << GetParam() << ": the committed outputs are stale, run scripts/build-ink-fixtures " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InkConformance, testing::ValuesIn(InkFixtures::Names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(InkConformanceFixtures, EveryInkSourceHasItsCompiledStoryAndTranscript) {
    const auto names = InkFixtures::Names();
    ASSERT_FALSE(names.empty()) << "no fixtures in " << InkFixtures::Dir();
    for (const auto& name : names) {
        for (const char* extension : {".json", ".expected.jsonl"}) {
            EXPECT_TRUE(std::filesystem::exists(InkFixtures::Dir() / (name + extension)))
                << name << extension << " is missing: run scripts/build-ink-fixtures";
        }
    }
}

}  // namespace
