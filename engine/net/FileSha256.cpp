#include "engine/net/FileSha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

struct Digest {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    Digest() {
        if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) throw Error("SHA-256 unavailable");
    }
    void Update(const void* data, std::size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
    std::string Hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx.get(), md.data(), &len);
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        out.reserve(len * 2);
        for (unsigned int i = 0; i < len; ++i) {
            out.push_back(kHex[md[i] >> 4]);
            out.push_back(kHex[md[i] & 15]);
        }
        return out;
    }
};

}  // namespace

std::string FileSha256Hex(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IOError("cannot read " + path.string());
    Digest d;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        if (in.gcount() > 0) d.Update(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw IOError("cannot read " + path.string());
    return d.Hex();
}

}  // namespace Engine
