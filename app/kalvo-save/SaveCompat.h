#pragma once
// kalvo-save compat: whether the restore points of a data folder, saved while an old build of a
// story ran, load and play on in a new build of it, and which story positions would move. A
// position stays where the content up to it is unchanged; otherwise it moves to the start of
// the nearest enclosing knot or stitch the new story still has (the game's own rule,
// Persistence::MigrateStoryState).
#include <iosfwd>
#include <string>
#include <vector>

#include "game/persistence/StoryStateMigration.h"

namespace Kalvo::SaveCompat {

using Move = Persistence::StoryMove;
using Migration = Persistence::StoryMigration;

// The whole command: exit 0 when every restore point loads and plays on, 1 when one does not,
// 2 bad usage or an unreadable story or folder.
int RunCompat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kalvo::SaveCompat
