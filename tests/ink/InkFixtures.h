// The ink conformance fixtures in tests/ink/fixtures and the comparison of play transcripts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace InkFixtures {

std::filesystem::path Dir();

// Every fixture name (NAME.ink), sorted.
std::vector<std::string> Names();

// Every (NAME, N) with a NAME.state.N.json saved by the JS runtime, sorted.
std::vector<std::pair<std::string, int>> SavedStates();

// The whole file; throws std::runtime_error naming the path when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadSidecar(const std::string& name, const std::string& extension);

std::string StoryJson(const std::string& name);
std::vector<int> Choices(const std::string& name);
int Seed(const std::string& name);
// The JS runtime's transcript; with roundtrip, the one for a save and reload after every pick.
std::vector<std::string> ExpectedTranscript(const std::string& name, bool roundtrip);

std::vector<int> ParseIndices(const std::string& text);
std::vector<std::string> SplitLines(const std::string& text);

// The JS runtime's transcript when it plays on from NAME.state.N.json.
std::vector<std::string> ResumedTranscript(const std::string& name, int n);

// Empty when Node.js and the pinned inkjs in tools/ink are installed, otherwise what is missing.
std::string JsRuntimeMissing();
// True on a CI machine (CI set to anything but "" / "0" / "false"), where a missing tool is a failure.
bool InCi();

// Compares two transcripts line by line as JSON values (key order and 2 vs 2.0 do not matter).
// Empty when they agree, otherwise a description of the first difference with its context.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace InkFixtures

// Skips a test that needs the JS runtime when it is not installed; fails it instead on CI, so the
// comparison with the JS runtime never silently stops running there.
#define INK_REQUIRE_JS_RUNTIME()                                                                      \
    do {                                                                                              \
        if (const std::string missing_ = InkFixtures::JsRuntimeMissing(); !missing_.empty()) {        \
            if (InkFixtures::InCi()) FAIL() << missing_ << "; CI must have it (scripts/setup installs it)"; \
            GTEST_SKIP() << missing_ << " (run scripts/setup)";                                        \
        }                                                                                             \
    } while (false)
