#pragma once
// The shape of a compiled story as a Graphviz graph: knots (as clusters) and stitches as boxes,
// each choice as an option node, diverts and choices as edges, "END" where the story ends.
#include <string>

namespace KalvoLint {

// Fails with the runtime's Ink::FormatError when the text is not a compiled story it can load.
std::string StoryGraphDot(const std::string& storyJson);

}  // namespace KalvoLint
