#pragma once
// The save files do not decipher with the key in use: a wrong key, not damage. The store then
// renames and replaces nothing, so the files read again once the right key is set.
#include "engine/core/Errors.h"

namespace Kalvo::Persistence {

struct SaveKeyError : Engine::Error {
    using Engine::Error::Error;
};

}  // namespace Kalvo::Persistence
