#pragma once
// SHA-256 of a byte string, raw or as lower-case hex.
#include <string>
#include <string_view>

#include "engine/crypto/CryptoBackend.h"

namespace Engine::Crypto {

Sha256Digest Sha256(std::string_view bytes);
std::string ToHex(std::string_view bytes);
inline std::string Sha256Hex(std::string_view bytes) {
    Sha256Digest d = Sha256(bytes);
    return ToHex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

}  // namespace Engine::Crypto
