/*
 * Writes and reads bundle files. WriteBundle joins the content files into one payload and puts an
 * index of offsets before it; Open reads that index back and checks its ranges without loading the
 * payload. Read then relies on those checks and fetches one entry's bytes from disk at each call.
 */
#include "engine/assets/BundleFile.h"

#include <fstream>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/net/FileSha256.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

namespace Engine {

namespace {

constexpr std::string_view kMagic = "KALVO-BUNDLE 1\n";

struct Index {
    std::vector<BundleFileEntry> files;
    void Fields(Visitor& v) { v("files", files); }
};

}  // namespace

BundleFile BundleFile::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw IOError("cannot read bundle " + file.string());
    const auto bad = [&](const std::string& why) { return ArgumentError("bundle " + file.string() + ": " + why); };
    std::string magic(kMagic.size(), '\0');
    if (!in.read(magic.data(), static_cast<std::streamsize>(magic.size())) || magic != kMagic) throw bad("not a bundle");
    std::string indexText;
    if (!std::getline(in, indexText)) throw bad("no index");
    Index index;
    try {
        FromJson(indexText, index);
    } catch (const ArgumentError& e) {
        // Rethrown so that the message names the bundle file, which the JSON reader does not know.
        throw bad(e.what());
    }
    BundleFile b;
    b._file = file;
    // The 1 is the newline that getline consumed but did not store. With the 15-byte magic and an
    // 80-byte index, the payload starts at 96.
    b._payloadStart = static_cast<std::int64_t>(kMagic.size() + indexText.size() + 1);
    std::error_code ec;
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(file, ec));
    for (const auto& e : index.files) {
        const std::int64_t payload = fileSize - b._payloadStart;
        // The test subtracts instead of adding offset and size, which could overflow. With a
        // payload of 100, offset 60 and size 50 fail because 50 > 40. The offset is checked first,
        // so the difference is not negative.
        if (e.offset < 0 || e.size < 0 || e.offset > payload || e.size > payload - e.offset)
            throw bad("entry '" + e.address + "' lies outside the file");
    }
    b._entries = std::move(index.files);
    return b;
}

// The pointer leads into this object's entries and is valid only as long as they are.
const BundleFileEntry* BundleFile::Find(std::string_view address) const {
    for (const auto& e : _entries)
        if (e.address == address) return &e;
    return nullptr;
}

std::optional<std::string> BundleFile::Read(std::string_view address) const {
    const auto* e = Find(address);
    if (!e) return std::nullopt;
    // Opened anew for each read, so no file stays open between calls.
    std::ifstream in(_file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(e->size), '\0');
    in.seekg(_payloadStart + e->offset);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) throw IOError("cannot read bundle " + _file.string());
    return bytes;
}

BundleInfo WriteBundle(const std::filesystem::path& out, const std::filesystem::path& contentDir,
                       const std::vector<CatalogEntry>& entries, std::string name) {
    Index index;
    std::string payload;
    for (const auto& e : entries) {
        const std::string bytes = ReadFile(contentDir / e.path);
        // The offset is the payload's length before the append: files of 10 and 5 bytes get
        // offsets 0 and 10.
        index.files.push_back({e.address, e.path, static_cast<std::int64_t>(payload.size()), static_cast<std::int64_t>(bytes.size())});
        payload += bytes;
    }
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    {
        // The inner scope closes the stream, flushing it, before the size and checksum are taken
        // from the file.
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        const std::string indexText = ToJson(index);
        o << kMagic << indexText << '\n';
        o.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        if (!o) throw IOError("cannot write " + out.string());
    }
    BundleInfo info;
    info.name = std::move(name);
    info.size = static_cast<std::int64_t>(std::filesystem::file_size(out));
    info.sha256 = FileSha256Hex(out);
    for (const auto& e : entries) info.addresses.push_back(e.address);
    return info;
}

}  // namespace Engine
