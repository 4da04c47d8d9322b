#pragma once
// Reads compiled ink JSON straight into the content tree, without an intermediate document:
// fast, and the text is never held twice.
#include <string_view>

namespace Ink {

struct StoryContent;

// Throws FormatError with line and column for malformed or truncated JSON, or content it cannot read.
void ParseStoryContent(StoryContent& content, std::string_view json);

}  // namespace Ink
