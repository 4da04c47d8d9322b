#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/Errors.h"

namespace Engine::Crypto {

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest d{};
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), d.data(), &len, EVP_sha256(), nullptr) != 1 || len != d.size())
        throw Error("SHA-256 unavailable");
    return d;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

}  // namespace Engine::Crypto
