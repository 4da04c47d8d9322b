/*
 * Demangles type names through the C++ ABI, falling back to the raw name when that fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Drop template arguments before looking for the last scope.
    std::string::size_type end = full.find('<');
    // Searching the full text would find a scope inside the arguments: "A::B<C::D>" must give
    // "B<C::D>", not "D>".
    std::string head = end == std::string::npos ? full : full.substr(0, end);
    std::string::size_type colon = head.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Engine
