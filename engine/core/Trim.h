#pragma once
// Strips ASCII white space from both ends of a text, as readers of hand-written data need.
#include <string_view>

namespace Engine {

constexpr std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlank = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(kBlank);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}

}  // namespace Engine
