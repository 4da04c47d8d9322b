#pragma once
// Reads a compiled ink story (JSON) into its lines, in script order, and its global variables.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "StoryLine.h"

namespace KalvoLint {

struct StoryText {
    std::vector<StoryLine> lines;
    std::set<std::string> variables;
};

class StoryReader {
public:
    // Fails with std::runtime_error when the text is not a compiled ink story.
    static StoryText Read(const std::string& json);

private:
    struct Walk;
    static void WalkContainer(const nlohmann::ordered_json& container, int depth, const std::string& knot,
                              const std::string& stitch, StoryText& out, Walk* inherited);
};

}  // namespace KalvoLint
