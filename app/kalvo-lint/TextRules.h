#pragma once
// Text rules the linter's readers share: trimming, and what ink accepts as a knot or stitch name.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Trim.h"

namespace KalvoLint {

inline std::string Trim(std::string_view s) { return std::string(Engine::Trim(s)); }

inline bool IsIdentifier(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; });
}

}  // namespace KalvoLint
