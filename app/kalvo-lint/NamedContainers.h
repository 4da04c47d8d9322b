#pragma once
// The containers of a compiled story known only by name (knots, stitches, gathers, branches), in
// the order the story file lists them; the runtime keeps them sorted by name.
#include <algorithm>
#include <vector>

#include "ink/runtime/StoryContent.h"

namespace KalvoLint {

inline std::vector<const Ink::Container*> NamedOnly(const Ink::Container& container) {
    std::vector<const Ink::Container*> named;
    for (const auto& [name, object] : container.namedContent) {
        if (object->kind != Ink::ObjectKind::Container || name.empty() || name[0] == '#') continue;
        const auto* sub = static_cast<const Ink::Container*>(object);
        if (sub->indexInParent < 0) named.push_back(sub);
    }
    // Containers are numbered as the parser meets them.
    std::sort(named.begin(), named.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    return named;
}

}  // namespace KalvoLint
