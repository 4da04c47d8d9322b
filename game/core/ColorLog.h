#pragma once
// Settings and value types behind CLog: colour names and codes, caller headers.
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Kalvo::ColorLog {

enum class EHeaderType { None = 0, ClassName = 1, ClassAndMethodName = 2 };

struct Setup {
    static inline bool useMarkup = true;
    // Markup is rendered only by an editor console; the shipped game logs plain lines.
    static inline bool editorConsole = false;
    static inline bool boldHeader = false;
    static inline std::string defaultColor = "grey";
    static inline EHeaderType headerType = EHeaderType::ClassName;
    static inline float headerColorMultiplier = 1.5f;
    static inline int colorNameMaxErrorCount = 3;
    static bool WillFixNameErrors() { return colorNameMaxErrorCount > 0; }
    static bool UsesMarkup() { return editorConsole && useMarkup; }
};

namespace Internal {

struct CLogData {
    static const std::array<std::pair<std::string_view, std::string_view>, 22> colorSet;
};

// A resolved line or class colour.
struct CColor {
    std::string _hash;
    std::string _darkHash;
    bool _hasErrors = false;
    bool _isDefaultColor = false;

    bool IsSet() const { return !_hash.empty() && !_isDefaultColor; }
    static CColor None() { return {}; }
    // Resolves a table name or a hex code; unresolved names are corrected when close enough.
    static CColor Resolve(std::string_view nameOrCode, bool isDefault = false);
    // The header colour: each channel times the multiplier, capped at 255, "#RRGGBBff".
    const std::string& GetDarkColorHash();
};

struct CallerInfo {
    std::string className;
    std::string methodName;
    CColor userColor;
    CColor attributeColor;
    static CallerInfo Undefined() { return {"Undefined", "Undefined", {}, {}}; }
};

int Levenshtein(std::string_view a, std::string_view b);

// Class and method of a compiler function signature ("R ns::Class<T>::Method(args)::<lambda()>").
std::pair<std::string, std::string> ParseCaller(std::string_view signature);

}  // namespace Internal
}  // namespace Kalvo::ColorLog
