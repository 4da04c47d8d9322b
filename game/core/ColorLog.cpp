/*
 * Resolves colour text to hex codes, derives the brighter or darker header shade, and extracts
 * class and method names from function signatures. CColor::Resolve() tries the table, then hex
 * digits, then the nearest spelling within the limit in Setup. GetDarkColorHash() works on the
 * code that Resolve() stored, while ParseCaller() is independent of both.
 */
#include "game/core/ColorLog.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Errors.h"

namespace Kalvo::ColorLog::Internal {

// Names are matched exactly, so they stay lower case; "Red" is found only through spelling
// correction. Each code needs '#' and 6 or 8 hex digits, or GetDarkColorHash() throws.
const std::array<std::pair<std::string_view, std::string_view>, 22> CLogData::colorSet = {{
    {"aqua", "#00ffffff"},      {"black", "#000000ff"},   {"blue", "#0000ffff"},   {"brown", "#a52a2aff"},
    {"cyan", "#00ffffff"},      {"darkblue", "#0000a0ff"}, {"fuchsia", "#ff00ffff"}, {"green", "#008000ff"},
    {"grey", "#808080ff"},      {"lightblue", "#add8e6ff"}, {"lime", "#00ff00ff"},   {"magenta", "#ff00ffff"},
    {"maroon", "#800000ff"},    {"navy", "#000080ff"},    {"olive", "#808000ff"},  {"orange", "#ffa500ff"},
    {"purple", "#800080ff"},    {"red", "#ff0000ff"},     {"silver", "#c0c0c0ff"}, {"teal", "#008080ff"},
    {"white", "#ffffffff"},     {"yellow", "#ffff00ff"},
}};

// Edit distance with two rows: prev holds the costs of turning the first i - 1 characters of a
// into each prefix of b. "gren" against "green" gives 1.
int Levenshtein(std::string_view a, std::string_view b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int subst = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, subst});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

namespace {

std::string_view FindName(std::string_view name) {
    for (auto& [n, code] : CLogData::colorSet)
        if (n == name) return code;
    return {};
}

bool IsHex(std::string_view s) {
    // The unsigned parameter matters, since isxdigit is undefined for negative char values. Empty
    // text passes, so callers check the length themselves.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

int HexByte(std::string_view two) { return std::stoi(std::string(two), nullptr, 16); }

}  // namespace

CColor CColor::Resolve(std::string_view text, bool isDefault) {
    CColor c;
    c._isDefaultColor = isDefault;
    if (auto code = FindName(text); !code.empty()) {
        c._hash = code;
        return c;
    }
    // The '#' is optional and alpha is discarded: "ffa50080" becomes "#ffa500".
    std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    if ((digits.size() == 6 || digits.size() == 8) && IsHex(digits)) {
        c._hash = "#" + std::string(digits.substr(0, 6));
        return c;
    }
    c._hash = text;
    c._hasErrors = true;
    if (!Setup::WillFixNameErrors()) return c;
    // One above the limit, so the strict comparison accepts distances up to the limit itself. With
    // 3, "oragne" is 2 away from "orange" and takes its code, though _hasErrors stays true. On a
    // tie the earlier table entry wins.
    int best = Setup::colorNameMaxErrorCount + 1;
    std::string_view bestCode;
    for (auto& [n, code] : CLogData::colorSet) {
        const int d = Levenshtein(text, n);
        if (d == 0) {
            bestCode = code;
            break;
        }
        if (d < best) {
            best = d;
            bestCode = code;
        }
    }
    if (!bestCode.empty()) c._hash = bestCode;
    return c;
}

// Computed once and cached, so a later change to _hash would not show.
const std::string& CColor::GetDarkColorHash() {
    if (!_darkHash.empty()) return _darkHash;
    if (_hash.empty()) throw Engine::InvalidOperationError("colour code is empty");
    if ((_hash.size() != 7 && _hash.size() != 9) || _hash[0] != '#' || !IsHex(std::string_view(_hash).substr(1)))
        throw Engine::ArgumentError("val:" + _hash);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int i = 0; i < 3; ++i) {
        // With multiplier 1.5, "#ffa500ff" gives 382 capped to 255, 247 and 0, hence "#FFF700ff".
        // The cap keeps the digit index below within 0 to 15.
        const int v = std::min(255, static_cast<int>(HexByte(std::string_view(_hash).substr(1 + 2 * i, 2)) *
                                                     Setup::headerColorMultiplier));
        out += hex[v >> 4];
        out += hex[v & 15];
    }
    _darkHash = out + "ff";
    return _darkHash;
}

std::pair<std::string, std::string> ParseCaller(std::string_view sig) {
    // The qualified name ends at the first '(' outside template brackets.
    int depth = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < sig.size(); ++i) {
        const char ch = sig[i];
        if (ch == '<') ++depth;
        else if (ch == '>') --depth;
        else if (ch == '(' && depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos) return {"Undefined", "Undefined"};
    std::size_t start = open;
    depth = 0;
    // Walks back to the space after the return type; spaces inside template brackets do not stop
    // it.
    while (start > 0) {
        const char ch = sig[start - 1];
        if (ch == '>') ++depth;
        else if (ch == '<') --depth;
        else if (ch == ' ' && depth == 0) break;
        --start;
    }
    // Split "ns::Class<T>::Method" at top-level "::".
    std::vector<std::string> parts;
    std::string cur;
    depth = 0;
    for (std::size_t i = start; i < open; ++i) {
        const char ch = sig[i];
        // Depth rises before the tests and falls after them, so brackets and their contents are
        // left out: "Box<std::pair<int, int>>::Get" yields "Box" and "Get".
        if (ch == '<') ++depth;
        if (depth == 0 && ch == ':' && i + 1 < open && sig[i + 1] == ':') {
            parts.push_back(cur);
            cur.clear();
            ++i;
            continue;
        }
        if (depth == 0) cur += ch;
        if (ch == '>') --depth;
    }
    parts.push_back(cur);
    // A function without any scope keeps its name: "int main()" gives "Undefined" and "main".
    if (parts.size() < 2) return {"Undefined", parts.back()};
    return {parts[parts.size() - 2], parts.back()};
}

}  // namespace Kalvo::ColorLog::Internal
