#pragma once
// The catalog file, "<content dir>/catalog.json": every address the game loads, and the remote
// bundles that carry some of them.
//   { "entries": [ { "address": "story/prices", "path": "Catalog/story/prices.txt",
//                    "labels": ["demo"] },
//                  { "address": "Episode1", "path": "Assets/Scenes/Story/Episode1.scene" } ],
//     "bundles": [ { "name": "demo-story", "label": "demo", "size": 12345,
//                    "sha256": "<64 lower-case hex digits>", "addresses": ["Episode1"] } ] }
// An entry's path is relative to the content folder. A ".scene" path makes the entry a scene (its
// address is its key, by convention the file name without extension); a ".json" path a data asset;
// any other file is text. A bundle is fetched from "<base address>/<name>.bundle" when a remote base
// address is configured; otherwise its addresses are read from their local paths.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Engine {

struct CatalogEntry {
    std::string address;
    std::string path;
    std::vector<std::string> labels;

    bool IsScene() const;
    void Fields(Visitor& v) { v("address", address)("path", path)("labels", labels); }
};

struct BundleInfo {
    std::string name;
    std::string label;
    std::int64_t size = 0;
    std::string sha256;
    std::vector<std::string> addresses;

    void Fields(Visitor& v) { v("name", name)("label", label)("size", size)("sha256", sha256)("addresses", addresses); }
};

struct CatalogFile {
    std::vector<CatalogEntry> entries;
    std::vector<BundleInfo> bundles;

    void Fields(Visitor& v) { v("entries", entries)("bundles", bundles); }

    // Parses and checks the text: duplicate addresses, paths leaving the content folder, bundle
    // names that are not plain file names, bad checksums or sizes are ArgumentErrors naming `origin`.
    static CatalogFile Parse(std::string_view text, std::string_view origin);
    // An absent file is an empty catalog; an unreadable or invalid one raises.
    static CatalogFile Read(const std::filesystem::path& file);
};

// True for a relative path without "..", "." or empty parts (safe to join under a folder).
bool IsSafeRelativePath(std::string_view path);

}  // namespace Engine
