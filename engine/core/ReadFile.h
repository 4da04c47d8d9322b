#pragma once
// The whole content of a file in one pass: the one way every layer reads a file it needs entire.
// Only regular files are read: a folder, a FIFO or a device is an IOError, so nothing blocks on
// a pipe nobody writes to.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// nullopt when the file does not exist; any other failure is an IOError naming the file and why.
std::optional<std::string> TryReadFile(const std::filesystem::path& file);
// The same, a missing file being an IOError too.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace Engine
