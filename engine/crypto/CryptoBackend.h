#pragma once
// The cipher and digest primitives under Engine::Aes256Cbc and the SHA-256 functions. The
// platform library provides them and installs them when a program starts; the engine's side
// checks the arguments and raises the errors.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

// A SHA-256 computation fed piece by piece.
class Sha256Stream {
public:
    virtual ~Sha256Stream() = default;
    virtual void Update(std::string_view bytes) = 0;
    virtual Sha256Digest Finish() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<Sha256Stream> NewSha256() const = 0;
    // AES-256-CBC with PKCS#7 padding over `in`, with a 32-byte key and a 16-byte IV; nullopt
    // when deciphering ends on bad padding.
    virtual std::optional<std::string> Aes256Cbc(bool encrypt, std::string_view in, std::string_view key,
                                                 const std::array<std::uint8_t, 16>& iv) const = 0;
};

void InstallBackend(std::unique_ptr<Backend> backend);
// The installed back end; an InvalidOperationError when the program installed none.
const Backend& InstalledBackend();

}  // namespace Engine::Crypto
