/*
 * Implements the string checks and the quote escaping.
 */
#include "game/core/Extenssions.h"

namespace Kalvo::Extenssions {

void ThrowIfEmpty(const char* s) {
    // Null is rejected first because building a string_view from a null pointer is undefined
    // behaviour.
    if (s == nullptr) throw Engine::InvalidProgramError("the string is null");
    ThrowIfEmpty(std::string_view(s));
}

void ThrowIfEmpty(std::string_view s) {
    if (s.empty()) throw Engine::InvalidProgramError("the string is empty");
}

std::string EscapeQuotas(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace Kalvo::Extenssions
