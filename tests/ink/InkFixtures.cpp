/*
 * Finds and reads the story fixtures kept in the source tree, and compares transcripts for the
 * tests that play them. A fixture is named by the stem of its .ink file, and its other files add
 * an extension to that name. Required files go through ReadFile, which throws when one can't be
 * opened, while optional ones go through ReadSidecar and fall back to a default. Transcripts
 * become lines in SplitLines, and FirstDifference compares those line by line as JSON.
 */
#include "tests/ink/InkFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace InkFixtures {

fs::path Dir() {
    return fs::path(KALVO_SOURCE_DIR) / "tests" / "ink" / "fixtures";
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception, which matters because the names are also asked for while tests are being
    // registered.
    for (const auto& entry : fs::directory_iterator(Dir(), error)) {
        if (entry.path().extension() == ".ink") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the test order stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, int>> SavedStates() {
    // NAME.state.N.json
    std::vector<std::pair<std::string, int>> states;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Dir(), error)) {
        const std::string file = entry.path().filename().string();
        const size_t state = file.find(".state.");
        const size_t json = file.rfind(".json");
        // The 7 is the length of ".state.". In "a.state.json" the two matches overlap (1 and 7),
        // and the length 7 - 1 - 7 below would wrap around, so such names are skipped here.
        if (state == std::string::npos || json == std::string::npos || json <= state + 7) continue;
        const std::string number = file.substr(state + 7, json - state - 7);
        // "a.state.2.json" passes with number "2". "a.state.2.expected.jsonl" fails, as ".json"
        // isn't at its end. Digits only also keeps stoi from throwing on text.
        if (json + 5 != file.size() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        states.emplace_back(file.substr(0, state), std::stoi(number));
    }
    // Numbers are sorted as integers, so state 2 comes before state 10.
    std::sort(states.begin(), states.end());
    return states;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> ReadSidecar(const std::string& name, const std::string& extension) {
    const fs::path path = Dir() / (name + "." + extension);
    // A missing file is told apart from an empty one; a file that exists but can't be opened still
    // throws.
    if (!fs::exists(path)) return std::nullopt;
    return ReadFile(path);
}

std::string StoryJson(const std::string& name) {
    return ReadFile(Dir() / (name + ".json"));
}

std::vector<int> ParseIndices(const std::string& text) {
    std::vector<int> indices;
    std::string token;
    std::istringstream in(text);
    char c;
    auto flush = [&] {
        if (token.empty()) return;
        size_t used = 0;
        const int value = std::stoi(token, &used);
        // stoi stops at the first character it can't use: "2x" would pass as 2 without this check.
        if (used != token.size()) throw std::runtime_error("bad index '" + token + "'");
        indices.push_back(value);
        token.clear();
    };
    while (in.get(c)) {
        if (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t') flush();
        else token += c;
    }
    // The last index may have no separator after it, as the 2 in "1,2".
    flush();
    return indices;
}

std::vector<int> Choices(const std::string& name) {
    return ParseIndices(ReadSidecar(name, "choices").value_or(""));
}

int Seed(const std::string& name) {
    const auto seed = ParseIndices(ReadSidecar(name, "seed").value_or("0"));
    // A blank seed file gives no numbers and counts as 0, like a missing one.
    return seed.empty() ? 0 : seed.front();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Removing the carriage return first lets a blank line with a Windows ending be dropped
        // too. Line numbers in reported differences therefore count non-blank lines only.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ExpectedTranscript(const std::string& name, bool roundtrip) {
    if (roundtrip) {
        // Only a story whose transcript changes under save and reload needs this file; the others
        // share the plain transcript.
        if (auto special = ReadSidecar(name, "roundtrip.expected.jsonl")) return SplitLines(*special);
    }
    return SplitLines(ReadFile(Dir() / (name + ".expected.jsonl")));
}

std::vector<std::string> ResumedTranscript(const std::string& name, int n) {
    return SplitLines(ReadFile(Dir() / (name + ".state." + std::to_string(n) + ".expected.jsonl")));
}

std::string JsRuntimeMissing() {
    // The shell check runs once per process and its answer is kept. An empty string means that the
    // runtime is there, otherwise it is the reason to show.
    static const std::string missing = [] {
        if (std::system("command -v node >/dev/null 2>&1") != 0) return std::string("Node.js is not installed");
        const fs::path inkjs = fs::path(KALVO_SOURCE_DIR) / "tools" / "ink" / "node_modules" / "inkjs" / "package.json";
        if (!fs::exists(inkjs)) return "inkjs is not installed in " + inkjs.parent_path().parent_path().string();
        return std::string();
    }();
    return missing;
}

bool InCi() {
    const char* ci = std::getenv("CI");
    if (!ci) return false;
    const std::string value = ci;
    // The comparison is case-sensitive, so "FALSE" counts as being in CI.
    return !value.empty() && value != "0" && value != "false";
}

namespace {

std::optional<nlohmann::json> Parse(const std::string& line) {
    try {
        return nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string Context(const std::vector<std::string>& lines, size_t index) {
    std::string context;
    const size_t from = index >= 2 ? index - 2 : 0;
    for (size_t i = from; i < index && i < lines.size(); ++i) {
        context += "\n    " + std::to_string(i + 1) + ": " + lines[i];
    }
    return context.empty() ? "" : "\n  after:" + context;
}

}  // namespace

// An empty result means that the transcripts agree.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const size_t count = std::max(expected.size(), actual.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string where = "line " + std::to_string(i + 1);
        if (i >= actual.size()) {
            return where + ": the transcript ended, expected\n    " + expected[i] + Context(expected, i);
        }
        if (i >= expected.size()) {
            return where + ": unexpected extra line\n    " + actual[i] + Context(actual, i);
        }
        const auto want = Parse(expected[i]);
        const auto got = Parse(actual[i]);
        if (!got) return where + ": not a JSON value\n    " + actual[i] + Context(actual, i);
        // Comparing parsed values ignores spacing and key order. An expected line that isn't JSON
        // also counts as a difference.
        if (!want || *want != *got) {
            return where + " differs\n  expected: " + expected[i] + "\n  actual:   " + actual[i] + Context(expected, i);
        }
    }
    return {};
}

}  // namespace InkFixtures
