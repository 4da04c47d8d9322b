#pragma once
// Quotes text as a JSON string the way save files have always been written: \" \\ \b \f \n \r \t,
// other control characters as lowercase \u00XX, every other byte (UTF-8, the slash) as it is.
// Long texts full of quotes (an ink state stored as one string) go sixteen bytes at a time where
// the processor allows it.
#include <cstddef>
#include <string_view>

namespace Engine::JsonStringEncoder {

// Room Quote may use past the end of what it writes.
constexpr std::size_t kSlack = 16;

// Bytes `text` takes quoted, the two quotes included.
std::size_t QuotedSize(std::string_view text);
// Writes `text` quoted at `w`, which has QuotedSize(text) + kSlack bytes of room; returns the end.
char* Quote(char* w, std::string_view text);
// The same without the processor-specific paths: what other processors run (and tests compare).
std::size_t QuotedSizePortable(std::string_view text);
char* QuotePortable(char* w, std::string_view text);

}  // namespace Engine::JsonStringEncoder
