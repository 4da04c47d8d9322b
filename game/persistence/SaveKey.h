#pragma once
// The cipher key of every save file: KALVO_SAVE_KEY from the environment, else the saveKey of the
// app configuration (which ships the value earlier builds wrote with). Never logged.
#include <string>

namespace Kalvo::Persistence {

struct SaveKeySetting {
    std::string key;     // the UTF-8 bytes (32)
    std::string source;  // where it was set, for messages: "KALVO_SAVE_KEY" or "the configured saveKey"
};

// A key of another length is an ArgumentError that names its source; no key at all is an
// ArgumentError that says where to set one.
SaveKeySetting ConfiguredSaveKey();
std::string SaveKey();

}  // namespace Kalvo::Persistence
