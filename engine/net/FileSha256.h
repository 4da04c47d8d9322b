#pragma once
// SHA-256 of a file, read in chunks (bundles can be large), as lower-case hex text.
// Byte strings in memory use Engine::Crypto::Sha256Hex.
#include <filesystem>
#include <string>

namespace Engine {

// An unreadable file raises IOError.
std::string FileSha256Hex(const std::filesystem::path& path);

}  // namespace Engine
