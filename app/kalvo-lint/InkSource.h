#pragma once
// An ink source compiled by the project's pinned compiler (Node.js and tools/ink), with the map
// of its source lines. The compiler runs as a program of its own.
#include <filesystem>
#include <optional>
#include <string>

#include "SourceMap.h"

namespace KalvoLint {

struct CompiledInk {
    std::string json;
    SourceMap lines;
    std::string messages;  // the compiler's errors and warnings, one a line
};

enum class CompileOutcome { Compiled, Refused, Unavailable };

// Refused: the compiler found errors in the source (in `out.messages`). Unavailable: it could not
// be run (`error` says why).
CompileOutcome CompileInkSource(const std::filesystem::path& source, CompiledInk& out, std::string& error);

}  // namespace KalvoLint
