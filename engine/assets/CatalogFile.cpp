/*
 * Loads the catalog and refuses it as a whole at the first broken rule, so callers get either a
 * checked CatalogFile or an exception. Parse checks the entries first, because the bundles are
 * then tested against the addresses collected from them.
 */
#include "engine/assets/CatalogFile.h"

#include <set>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/serialize/JsonReader.h"

namespace Engine {

namespace {

// Bundle names become part of cache file names and download URLs, so separators and the special
// folder names are refused.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// Upper-case digits are refused because the checksum is later compared as plain text.
bool IsSha256Hex(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

// The size must exceed 6, so a path that is just ".scene" is no scene.
bool CatalogEntry::IsScene() const {
    return path.size() > 6 && path.compare(path.size() - 6, 6, ".scene") == 0;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` lets the loop see the empty part after a trailing slash: for "a/", start becomes 2,
    // equal to the size, and the path is refused. After a normal last part, start is size + 1 and
    // the loop ends.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

CatalogFile CatalogFile::Parse(std::string_view text, std::string_view origin) {
    CatalogFile file;
    const std::string where = "catalog " + std::string(origin) + ": ";
    try {
        FromJson(text, file);
    } catch (const ArgumentError& e) {
        throw ArgumentError(where + e.what());
    }
    std::set<std::string> addresses;
    for (const auto& e : file.entries) {
        if (e.address.empty()) throw ArgumentError(where + "an entry has no address");
        if (!addresses.insert(e.address).second) throw ArgumentError(where + "address '" + e.address + "' listed twice");
        if (!IsSafeRelativePath(e.path))
            throw ArgumentError(where + "address '" + e.address + "' has an unsafe or empty path '" + e.path + "'");
    }
    // `bundled` spans all bundles, so an address can be claimed only once and its bundle is
    // unambiguous.
    std::set<std::string> names, bundled;
    for (const auto& b : file.bundles) {
        if (!IsPlainName(b.name)) throw ArgumentError(where + "bundle name '" + b.name + "' is not a plain file name");
        if (!names.insert(b.name).second) throw ArgumentError(where + "bundle '" + b.name + "' listed twice");
        if (!IsSha256Hex(b.sha256)) throw ArgumentError(where + "bundle '" + b.name + "' has no valid sha256");
        if (b.size < 0) throw ArgumentError(where + "bundle '" + b.name + "' has a negative size");
        for (const auto& a : b.addresses)
        {
            if (!addresses.count(a)) throw ArgumentError(where + "bundle '" + b.name + "' names unknown address '" + a + "'");
            if (!bundled.insert(a).second) throw ArgumentError(where + "address '" + a + "' is in two bundles");
        }
    }
    return file;
}

CatalogFile CatalogFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    // Only absence gives an empty catalog; a file that exists but cannot be read or parsed still
    // throws.
    if (!std::filesystem::exists(path, ec)) return {};
    return Parse(ReadFile(path), path.string());
}

}  // namespace Engine
