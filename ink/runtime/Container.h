#pragma once
// A container of content: knots, stitches, gathers, choice bodies; counts its visits when flagged.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ink/runtime/Object.h"

namespace Ink {

struct Container : PlacedObject {
    enum CountFlags : uint8_t { Visits = 1, Turns = 2, CountStartOnly = 4 };
    Container() : PlacedObject(ObjectKind::Container) {}

    std::string_view name;  // empty when unnamed; in the story's text arena
    bool hasName = false;
    std::vector<Object*> content;
    std::vector<std::pair<std::string_view, Object*>> namedContent;  // sorted by name after loading
    uint8_t countFlags = 0;
    int id = 0;  // slot of this container's visit count and turn index

    bool visitsShouldBeCounted() const { return countFlags & Visits; }
    bool turnIndexShouldBeCounted() const { return countFlags & Turns; }
    bool countingAtStartOnly() const { return countFlags & CountStartOnly; }

    Object* Named(std::string_view n) const;
    // Path from the root, e.g. "knot.stitch.0"; cached.
    const std::string& PathString() const;

    mutable std::unique_ptr<std::string> pathCache;
};

}  // namespace Ink
