#pragma once
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): what the JSON reader
// accepts, and what the writer makes of any text before it goes into a file.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Bytes of the valid multi-byte sequence at `p` (its lead byte is 0x80 or above), 0 when invalid.
int SequenceLength(const char* p, const char* end);
bool IsValid(std::string_view text);
// `text` with each maximal invalid subsequence replaced by U+FFFD.
std::string Repaired(std::string_view text);

}  // namespace Engine::Utf8
