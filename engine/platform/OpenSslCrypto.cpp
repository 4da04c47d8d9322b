/*
 * Computes SHA-256 digests and AES-256-CBC through EVP contexts that unique_ptrs free on every
 * exit, including a throw. A hash is a stream object fed in pieces and finished once, while a
 * cipher call takes its whole input and keeps no state. Library failures throw Error; only failed
 * decryption comes back as an empty optional.
 */
#include "engine/platform/OpenSslCrypto.h"

#include <openssl/evp.h>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

class OpenSslSha256 final : public Crypto::Sha256Stream {
public:
    OpenSslSha256() {
        if (!_ctx || EVP_DigestInit_ex(_ctx.get(), EVP_sha256(), nullptr) != 1) throw Error("SHA-256 unavailable");
    }
    void Update(std::string_view bytes) override { EVP_DigestUpdate(_ctx.get(), bytes.data(), bytes.size()); }
    // Ends the stream: EVP accepts no more data after the final call, so each digest needs a new
    // object.
    Crypto::Sha256Digest Finish() override {
        Crypto::Sha256Digest d{};
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(_ctx.get(), d.data(), &len) != 1 || len != d.size()) throw Error("SHA-256 unavailable");
        return d;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

class OpenSslCrypto final : public Crypto::Backend {
public:
    std::unique_ptr<Crypto::Sha256Stream> NewSha256() const override { return std::make_unique<OpenSslSha256>(); }

    std::optional<std::string> Aes256Cbc(bool encrypt, std::string_view in, std::string_view key,
                                         const std::array<std::uint8_t, 16>& iv) const override {
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
        const auto* k = reinterpret_cast<const unsigned char*>(key.data());
        if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, iv.data(), encrypt ? 1 : 0) != 1)
            throw Error("AES-256-CBC is unavailable");
        // With padding on, 20 bytes encrypt to 32: the update writes 16 and the final call 16
        // more, within the 36 reserved.
        std::string out(in.size() + 16, '\0');  // room for a block of padding
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        int n = 0, tail = 0;
        const bool ok = EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()),
                                         static_cast<int>(in.size())) == 1 &&
                        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) == 1;
        // Decryption fails on a bad length or bad padding, as a wrong key or damaged data can
        // cause, so the caller gets nullopt rather than an exception.
        if (!ok) {
            if (encrypt) throw Error("AES-256-CBC encryption failed");
            return std::nullopt;
        }
        out.resize(static_cast<std::size_t>(n + tail));
        return out;
    }
};

}  // namespace

std::unique_ptr<Crypto::Backend> MakeOpenSslCrypto() { return std::make_unique<OpenSslCrypto>(); }

}  // namespace Engine
