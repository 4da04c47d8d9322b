#pragma once
// Where the content of a compiled story was written in its ink sources, as the compiler knew it:
// content path → file and line. Read from the file tools/ink/compile-lines.mjs writes.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KalvoLint {

struct SourceLine {
    std::string file;
    int line = 0;
};

class SourceMap {
public:
    // Fails with an Engine::ArgumentError when the text is not such a map.
    static SourceMap Parse(const std::string& text);
    // The place of the content at `path`, or of the nearest container around it that has one.
    std::optional<SourceLine> Find(const std::string& path) const;

private:
    std::vector<std::string> _files;
    std::unordered_map<std::string, std::pair<int, int>> _lines;  // path → file index, line
};

}  // namespace KalvoLint
