/*
 * Finds a container's children by name and builds its dotted path from its parents.
 */
#include "ink/runtime/Container.h"

#include <algorithm>

namespace Ink {

Object* Container::Named(std::string_view n) const {
    // A binary search, so namedContent must already be sorted.
    auto it = std::lower_bound(namedContent.begin(), namedContent.end(), n,
                               [](const std::pair<std::string_view, Object*>& e, std::string_view k) { return e.first < k; });
    if (it != namedContent.end() && it->first == n) return it->second;
    return nullptr;
}

const std::string& Container::PathString() const {
    if (pathCache) return *pathCache;
    std::string path;
    if (parent) {
        const std::string& pp = parent->PathString();
        std::string comp = hasName ? std::string(name) : std::to_string(indexInParent);
        // Index 0 inside "knot" gives "knot.0"; the root's empty path adds no dot.
        path = pp.empty() ? comp : pp + "." + comp;
    }
    pathCache = std::make_unique<std::string>(std::move(path));
    return *pathCache;
}

}  // namespace Ink
