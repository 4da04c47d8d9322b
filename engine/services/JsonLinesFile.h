#pragma once
// Appends one JSON object a line to a file, for the local service outlets that keep their
// records on the machine. A failed write is reported, never thrown.
#include <filesystem>
#include <string_view>

namespace Engine {

class JsonLinesFile {
public:
    // `line` is one complete JSON object without line break; false when the file cannot be written.
    static bool Append(const std::filesystem::path& file, std::string_view line);
};

}  // namespace Engine
