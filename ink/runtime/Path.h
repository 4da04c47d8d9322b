#pragma once
// Paths through the content ("knot.stitch.0", ".^.c-0"): parsing, resolution and printing.
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

struct Object;
struct PlacedObject;
struct Container;

struct PathComponent {
    int index = -1;  // >= 0 for an index
    std::string_view name;  // "^" for the parent
    bool isIndex() const { return index >= 0; }
    bool isParent() const { return index < 0 && name == "^"; }
};

struct ParsedPath {
    bool isRelative = false;
    std::vector<PathComponent> components;
};

// The components view into text, which must outlive the result.
ParsedPath ParsePath(std::string_view text);

struct SearchResult {
    Object* obj = nullptr;
    bool approximate = false;
    Container* container() const;
    Object* correctObj() const { return approximate ? nullptr : obj; }
};

SearchResult ContentAtPath(Container* start, const ParsedPath& path, size_t begin = 0, size_t end = size_t(-1));
// Resolves a path relative to obj (relative paths) or to the root of its tree.
SearchResult ResolvePath(PlacedObject* from, const ParsedPath& path);
// The path of any content object from the root.
std::string PathOf(const PlacedObject* obj);

}  // namespace Ink
