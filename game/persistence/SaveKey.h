#pragma once
// The cipher key of every save file: KALVO_SAVE_KEY from the environment, else the configured
// value, else the shipped one (files written by earlier builds stay readable). Never logged.
#include <string>

namespace Kalvo::Persistence {

// The shipped key, the configuration's default.
inline constexpr const char* kShippedSaveKey = "3c1f0b7a92e6d4085fa1c63b7e29d0c4";

// The key's UTF-8 bytes (32). A key of another length is an ArgumentError that names its source.
std::string SaveKey();

}  // namespace Kalvo::Persistence
