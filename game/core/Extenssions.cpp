#include "game/core/Extenssions.h"

#include "game/core/ManagerRegistry.h"

namespace Kalvo::Extenssions {

void ThrowIfEmpty(const char* s) {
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

std::string ShortTypeName(const std::type_info& type) {
    std::string full = Managers::ManagerRegistry::FullName(type);
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Kalvo::Extenssions
