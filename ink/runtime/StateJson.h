#pragma once
// A story's state in the reference runtime's save format, which carries its save version.
#include <string>
#include <string_view>

namespace Ink {

class StoryState;

std::string WriteStateJson(const StoryState& state);
// All or nothing: throws FormatError on malformed or incompatible text, and the state is unchanged then.
void ReadStateJson(StoryState& state, std::string_view json);

}  // namespace Ink
