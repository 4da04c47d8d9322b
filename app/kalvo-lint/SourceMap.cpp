/*
 * Turns a JSON source line map into a path table and answers lookups by climbing content paths;
 * every file index is checked while parsing, so a lookup can index the file list without testing
 * it again.
 */
#include "SourceMap.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace KalvoLint {

SourceMap SourceMap::Parse(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc.contains("lines"))
        throw Engine::ArgumentError("not a source line map");
    SourceMap map;
    try {
        map._files = doc["files"].get<std::vector<std::string>>();
        for (const auto& [path, at] : doc["lines"].items()) {
            const int file = at.at(0).get<int>();
            if (file < 0 || file >= static_cast<int>(map._files.size())) throw Engine::ArgumentError("file index out of range");
            map._lines[path] = {file, at.at(1).get<int>()};
        }
    } catch (const nlohmann::json::exception& e) {
        throw Engine::ArgumentError(std::string("malformed source line map: ") + e.what());
    }
    return map;
}

// Tries the full path first, then drops one dot-separated part at a time: "docks.0.3" falls back
// to "docks.0", then to "docks", and then gives no place.
std::optional<SourceLine> SourceMap::Find(const std::string& path) const {
    std::string at = path;
    for (;;) {
        if (auto it = _lines.find(at); it != _lines.end()) return SourceLine{_files[it->second.first], it->second.second};
        const auto dot = at.rfind('.');
        if (dot == std::string::npos) return std::nullopt;
        at.erase(dot);
    }
}

}  // namespace KalvoLint
