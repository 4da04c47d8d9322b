#pragma once
// AES-256 in CBC mode with PKCS#7 padding, on the installed crypto back end. Keys are exactly
// 32 bytes, IVs 16.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Aes256Cbc {
public:
    using Iv = std::array<std::uint8_t, 16>;
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;

    // A key of another length is an ArgumentError (its text is never put into the message).
    static std::string Encrypt(std::string_view plain, std::string_view key, const Iv& iv = {});
    // A bad length or padding is a CryptoError.
    static std::string Decrypt(std::string_view cipher, std::string_view key, const Iv& iv = {});

    // Cheap check of a cipher text's shape: a positive multiple of the block size whose last block
    // deciphers to valid padding (CBC lets the last block be deciphered on its own).
    static bool HasValidPadding(std::string_view cipher, std::string_view key, const Iv& iv = {});
};

}  // namespace Engine
