#pragma once
// Reads a compiled ink story into its lines, in script order, and its global variables. The story
// is loaded by the ink runtime's own parser; the reader walks the content tree it builds.
#include <set>
#include <string>
#include <vector>

#include "StoryLine.h"

namespace Ink {
struct Container;
struct StoryContent;
}  // namespace Ink

namespace KalvoLint {

// One option of a choice point as written: where the point is, the line it answers and its text.
struct StoryOption {
    std::string path;     // of the choice point
    long question = -1;   // index of the line before it, −1 when none
    std::string text;     // its option text as written; dynamic parts show as "{…}"
};

struct StoryText {
    std::vector<StoryLine> lines;
    std::vector<StoryOption> options;  // visible ones, in script order
    std::set<std::string> variables;
};

class StoryReader {
public:
    // Fails with the runtime's Ink::FormatError when the text is not a compiled ink story it can load.
    static StoryText Read(const std::string& json);

private:
    struct Walk;
    static void WalkContainer(const Ink::StoryContent& story, const Ink::Container& container, int depth,
                              const std::string& knot, const std::string& stitch, StoryText& out, Walk* inherited);
};

}  // namespace KalvoLint
