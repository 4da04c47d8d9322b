#pragma once
// A content bundle: the files of several catalog addresses packed into one download.
//   "KALVO-BUNDLE 1\n" + index JSON on one line + "\n" + the files' bytes, back to back.
//   index: {"files":[{"address":"Episode1","path":"Assets/Scenes/Story/Episode1.scene",
//                     "offset":0,"size":1234}]}   (offsets count from the first byte after the index)
// WriteBundle packs catalog entries from a content folder; the catalog file then lists the
// bundle's name, label, size and sha256.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/CatalogFile.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct BundleFileEntry {
    std::string address;
    std::string path;
    std::int64_t offset = 0;
    std::int64_t size = 0;
    void Fields(Visitor& v) { v("address", address)("path", path)("offset", offset)("size", size); }
};

class BundleFile {
public:
    // Reads the header and index; a malformed file raises an ArgumentError naming it.
    static BundleFile Open(const std::filesystem::path& file);

    const std::vector<BundleFileEntry>& entries() const { return _entries; }
    const BundleFileEntry* Find(std::string_view address) const;
    // The bytes stored for `address`; nullopt when the bundle does not hold it.
    std::optional<std::string> Read(std::string_view address) const;

private:
    std::filesystem::path _file;
    std::int64_t _payloadStart = 0;
    std::vector<BundleFileEntry> _entries;
};

// Packs `entries` (paths relative to `contentDir`) into `out`; returns the bundle's description
// (size and sha256 filled in, label left empty). A missing file raises IOError.
BundleInfo WriteBundle(const std::filesystem::path& out, const std::filesystem::path& contentDir,
                       const std::vector<CatalogEntry>& entries, std::string name);

}  // namespace Engine
