/*
 * Creates the folder if needed, appends the line and flushes before checking the stream, so that
 * an error in writing buffered text still reaches the caller.
 */
#include "engine/services/JsonLinesFile.h"

#include <fstream>
#include <system_error>

namespace Engine {

bool JsonLinesFile::Append(const std::filesystem::path& file, std::string_view line) {
    std::error_code ec;
    // The error code is not checked, because a missing folder makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace Engine
