#pragma once
// SHA-256 of a byte string (OpenSSL EVP), raw or as lower-case hex.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
std::string ToHex(std::string_view bytes);
inline std::string Sha256Hex(std::string_view bytes) {
    Sha256Digest d = Sha256(bytes);
    return ToHex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

}  // namespace Engine::Crypto
