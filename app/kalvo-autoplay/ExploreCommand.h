#pragma once
// kalvo-autoplay --explore: reads the story and the content's prices and rewards, runs the
// branch explorer and writes its report files.
#include <iosfwd>

#include "app/kalvo-autoplay/AutoplayOptions.h"

namespace Kalvo::Autoplay {

// The exit status: 0 written, 1 a route ended in an error, 2 the story or the report unusable.
// The content folder must be set already.
int RunExplore(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Kalvo::Autoplay
