#pragma once
// Where a saved story state stands in another build of its story: a position stays where the
// content up to it is unchanged; otherwise it moves to the start of the nearest enclosing knot or
// stitch the new build still has. The one rule for the game's own restore, the live preview's
// reload and kalvo-save compat.
#include <string>
#include <vector>

namespace Kalvo::Persistence {

struct StoryMove {
    std::string from;  // "path" at "index"
    std::string to;    // the knot or stitch it moves to; empty when the story lost every place around it
    std::string why;
};

// The state text with every position the new story cannot keep moved, and what moved.
struct StoryMigration {
    std::string state;
    std::vector<StoryMove> moves;
    std::vector<std::string> kept;  // positions left as they were
    bool lost = false;              // some position has nowhere to go
};

// Both stories as compiled JSON. Fails with an Engine::ArgumentError when the state is not a
// story state's JSON.
StoryMigration MigrateStoryState(const std::string& stateJson, const std::string& oldStory, const std::string& newStory);
// The same when the build that saved the state is not known: only the positions the story no
// longer has move.
StoryMigration MigrateStoryState(const std::string& stateJson, const std::string& story);

}  // namespace Kalvo::Persistence
