/*
 * Checks keys and lengths, hands the work to the installed back end and turns its empty result
 * into a CryptoError. Encrypt, Decrypt and the padding check share one helper, so the key rule
 * holds for all three. Both deciphering paths test the length first, so the back end is not given
 * a partial block to decipher.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <algorithm>

#include "engine/crypto/CryptoBackend.h"
#include "engine/crypto/CryptoError.h"

namespace Engine {

namespace {

// Fails with CryptoError on bad padding (deciphering only).
std::string Run(bool encrypt, std::string_view in, std::string_view key, const Aes256Cbc::Iv& iv) {
    if (key.size() != Aes256Cbc::kKeySize) throw ArgumentError("the AES-256 key must be 32 bytes");
    auto out = Crypto::InstalledBackend().Aes256Cbc(encrypt, in, key, iv);
    if (!out) throw CryptoError("cannot decipher: wrong key or damaged data");
    return std::move(*out);
}

}  // namespace

std::string Aes256Cbc::Encrypt(std::string_view plain, std::string_view key, const Iv& iv) {
    return Run(true, plain, key, iv);
}

std::string Aes256Cbc::Decrypt(std::string_view cipher, std::string_view key, const Iv& iv) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0)
        throw CryptoError("cannot decipher: the length " + std::to_string(cipher.size()) +
                          " is not a positive multiple of 16");
    return Run(false, cipher, key, iv);
}

bool Aes256Cbc::HasValidPadding(std::string_view cipher, std::string_view key, const Iv& iv) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return false;
    // For 48 bytes the last block starts at 32 and bytes 16 to 31 serve as its IV; for 16 bytes it
    // starts at 0 and the caller's IV stays in use.
    const std::size_t last = cipher.size() - kBlockSize;
    // CBC: the block before the last one is the last block's IV.
    Iv prev = iv;
    if (last > 0) std::copy_n(reinterpret_cast<const std::uint8_t*>(cipher.data() + last - kBlockSize), kBlockSize, prev.begin());
    try {
        Run(false, cipher.substr(last), key, prev);
        // Only bad padding becomes false; a key of the wrong length still leaves as an
        // ArgumentError.
        return true;
    } catch (const CryptoError&) {
        return false;
    }
}

}  // namespace Engine
