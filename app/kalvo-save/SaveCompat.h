#pragma once
// kalvo-save compat: whether the restore points of a data folder, saved while an old build of a
// story ran, load and play on in a new build of it, and which story positions would move. A
// position stays where the content up to it is unchanged; otherwise it moves to the start of
// the nearest enclosing knot or stitch the new story still has.
#include <iosfwd>
#include <string>
#include <vector>

namespace Kalvo::SaveCompat {

struct Move {
    std::string from;  // "path" at "index"
    std::string to;    // the knot or stitch it moves to; empty when the story lost every place around it
    std::string why;
};

// The state text with every position the new story cannot keep moved, and what moved.
struct Migration {
    std::string state;
    std::vector<Move> moves;
    std::vector<std::string> kept;  // positions left as they were
    bool lost = false;              // some position has nowhere to go
};

// Both stories as compiled JSON. Fails with an Engine::ArgumentError when the state is not a
// story state's JSON.
Migration MigrateState(const std::string& stateJson, const std::string& oldStory, const std::string& newStory);

// The whole command: exit 0 when every restore point loads and plays on, 1 when one does not,
// 2 bad usage or an unreadable story or folder.
int RunCompat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kalvo::SaveCompat
