#pragma once
// One line of a compiled story as the game would meet it, found by reading the story JSON
// without playing it: its place (knot, stitch), text, tags and the choices that follow it.
#include <string>
#include <vector>

namespace KalvoLint {

struct StoryLine {
    std::string knot;              // "" at the top of the story
    std::string stitch;            // "" outside stitches
    std::string text;              // as written; dynamic parts show as "{…}"
    std::vector<std::string> tags; // trimmed, in script order
    int choiceCount = 0;           // visible choice points right after the line
    bool conditionalChoices = false; // some of them are offered only when a condition holds
    bool dynamic = false;          // part of the text is computed while playing
    std::string path;              // content path of its first text or tag, e.g. "docks.0.3"

    std::string Place() const;
};

}  // namespace KalvoLint
