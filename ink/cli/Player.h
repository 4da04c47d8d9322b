#pragma once
// Plays a compiled story to a transcript of JSON lines (text, choices, picks, issues, variables, end),
// the format the conformance fixtures are recorded in.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

struct PlayOptions {
    std::vector<int> choices;
    bool useChoices = false;
    bool roundtrip = false;  // save the state and load it into a fresh story after every pick
    int maxLines = -1;
    int seed = 0;
};

// Returns the exit status: 0 when the play ran, 1 on a story error, 2 when the story cannot be read.
int Play(std::string_view storyJson, const PlayOptions& options, std::ostream& out);

// Parses "0,2,1" (commas or whitespace). Returns false on anything but integers.
bool ParseChoiceList(std::string_view text, std::vector<int>& out);

}  // namespace Ink
