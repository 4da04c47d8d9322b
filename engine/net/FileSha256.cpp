/*
 * Feeds a file through the installed crypto back end's SHA-256 in 64 KiB pieces, so memory use
 * does not grow with the file.
 */
#include "engine/net/FileSha256.h"

#include <array>
#include <fstream>

#include "engine/core/Errors.h"
#include "engine/crypto/Sha256.h"

namespace Engine {

std::string FileSha256Hex(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IOError("cannot read " + path.string());
    auto digest = Crypto::InstalledBackend().NewSha256();
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and fails, yet its bytes count: 100000 bytes arrive as
        // 65536 and then 34464.
        if (in.gcount() > 0) digest->Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end also stops the loop, so only the bad bit marks a real read error.
    if (in.bad()) throw IOError("cannot read " + path.string());
    const Crypto::Sha256Digest d = digest->Finish();
    return Crypto::ToHex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

}  // namespace Engine
