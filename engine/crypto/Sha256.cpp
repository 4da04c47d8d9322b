/*
 * Hashes bytes with a digest object made anew by the installed backend, and spells bytes as hex.
 */
#include "engine/crypto/Sha256.h"

namespace Engine::Crypto {

Sha256Digest Sha256(std::string_view bytes) {
    auto digest = InstalledBackend().NewSha256();
    digest->Update(bytes);
    return digest->Finish();
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High four bits first, so byte 0x0A becomes 0a with its leading zero kept.
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

}  // namespace Engine::Crypto
