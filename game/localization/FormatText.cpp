/*
 * Builds the result in one pass from left to right, replacing each numbered placeholder with its
 * argument. Argument text is appended as it is, so braces inside it are not read again.
 */
#include "game/localization/FormatText.h"

#include <cctype>

#include "engine/core/Errors.h"

namespace Kalvo::Localization {

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    const auto fail = [&] { return Engine::ArgumentError("bad format '" + std::string(format) + "'"); };
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') throw fail();
        if (c != '{') {
            out += c;
            continue;
        }
        // For "{12}" at i = 0 the digits give index 12 and j stops at 3, the closing brace. No
        // digits, no closing brace or an index past args fails.
        std::size_t index = 0, j = i + 1;
        for (; j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])); ++j)
            index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        if (j == i + 1 || j >= format.size() || format[j] != '}' || index >= args.size()) throw fail();
        out += args[index];
        i = j;
    }
    return out;
}

}  // namespace Kalvo::Localization
