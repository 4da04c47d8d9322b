#pragma once
// A cipher text that does not decipher: wrong key, truncated or padded wrongly.
#include "engine/core/Errors.h"

namespace Engine {

struct CryptoError : Error {
    using Error::Error;
};

}  // namespace Engine
