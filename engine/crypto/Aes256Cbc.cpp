#include "engine/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/CryptoError.h"

namespace Engine {

namespace {

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Ctx NewContext(std::string_view key, const std::uint8_t* iv, bool encrypt, bool padding) {
    if (key.size() != Aes256Cbc::kKeySize) throw ArgumentError("the AES-256 key must be 32 bytes");
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, iv, encrypt ? 1 : 0) != 1)
        throw Error("AES-256-CBC is unavailable");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    return ctx;
}

std::string Run(EVP_CIPHER_CTX* ctx, std::string_view in, bool encrypt) {
    std::string out(in.size() + Aes256Cbc::kBlockSize, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    const bool ok =
        EVP_CipherUpdate(ctx, o, &n, reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1 &&
        EVP_CipherFinal_ex(ctx, o + n, &tail) == 1;
    if (!ok) {
        if (encrypt) throw Error("AES-256-CBC encryption failed");
        throw CryptoError("cannot decipher: wrong key or damaged data");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::string Aes256Cbc::Encrypt(std::string_view plain, std::string_view key, const Iv& iv) {
    Ctx ctx = NewContext(key, iv.data(), true, true);
    return Run(ctx.get(), plain, true);
}

std::string Aes256Cbc::Decrypt(std::string_view cipher, std::string_view key, const Iv& iv) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0)
        throw CryptoError("cannot decipher: the length " + std::to_string(cipher.size()) +
                          " is not a positive multiple of 16");
    Ctx ctx = NewContext(key, iv.data(), false, true);
    return Run(ctx.get(), cipher, false);
}

bool Aes256Cbc::HasValidPadding(std::string_view cipher, std::string_view key, const Iv& iv) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return false;
    const std::size_t last = cipher.size() - kBlockSize;
    const auto* prev = last == 0 ? iv.data() : reinterpret_cast<const std::uint8_t*>(cipher.data() + last - kBlockSize);
    Ctx ctx = NewContext(key, prev, false, true);
    try {
        Run(ctx.get(), cipher.substr(last), false);
        return true;
    } catch (const CryptoError&) {
        return false;
    }
}

}  // namespace Engine
