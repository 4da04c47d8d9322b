/*
 * Turns path text into components, walks them through the container tree, and builds the path of a
 * given object. ParsePath sorts components into indexes and names; ResolvePath picks the starting
 * container and ContentAtPath steps on from there. A failed step is not an error: the search stops
 * and returns the last object reached, marked approximate.
 */
#include "ink/runtime/Path.h"

#include "ink/runtime/Container.h"

namespace Ink {

namespace {
// A sign needs a digit after it, so "-" alone is a name. A negative number comes out as -1,
// whatever its digits.
bool IsIndexComponent(std::string_view s, int& out) {
    size_t i = 0;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    if (i >= s.size()) return false;
    long v = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] < '0' || s[j] > '9') return false;
        v = v * 10 + (s[j] - '0');
        if (v > 1000000000) v = 1000000000;
    }
    out = s[0] == '-' ? -1 : int(v);
    return true;
}
}  // namespace

ParsedPath ParsePath(std::string_view text) {
    ParsedPath p;
    if (text.empty()) return p;
    if (text[0] == '.') { p.isRelative = true; text.remove_prefix(1); }
    size_t start = 0;
    // The <= lets a trailing dot yield a last, empty name: "a." gives "a" and "".
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) dot = text.size();
        std::string_view comp = text.substr(start, dot - start);
        PathComponent c;
        int idx = 0;
        if (IsIndexComponent(comp, idx)) {
            c.index = idx < 0 ? 1000000000 : idx;  // a negative index finds nothing
        } else {
            c.name = comp;
        }
        p.components.push_back(c);
        start = dot + 1;
    }
    return p;
}

Container* SearchResult::container() const {
    return obj && obj->kind == ObjectKind::Container ? static_cast<Container*>(obj) : nullptr;
}

SearchResult ContentAtPath(Container* start, const ParsedPath& path, size_t begin, size_t end) {
    if (end == size_t(-1)) end = path.components.size();
    SearchResult r;
    Container* current = start;
    Object* currentObj = start;
    for (size_t i = begin; i < end; ++i) {
        const PathComponent& comp = path.components[i];
        if (!current) { r.approximate = true; break; }
        Object* found = nullptr;
        if (comp.isIndex()) {
            if (size_t(comp.index) < current->content.size()) found = current->content[size_t(comp.index)];
        } else if (comp.isParent()) {
            found = current->parent;
        } else {
            found = current->Named(comp.name);
        }
        if (!found) { r.approximate = true; break; }
        Container* next = found->kind == ObjectKind::Container ? static_cast<Container*>(found) : nullptr;
        // Only the last component may lead to something other than a container, since nothing can
        // be looked up inside it.
        if (i < end - 1 && !next) { r.approximate = true; break; }
        currentObj = found;
        current = next;
    }
    r.obj = currentObj;
    return r;
}

SearchResult ResolvePath(PlacedObject* from, const ParsedPath& path) {
    if (path.isRelative) {
        Container* nearest = from->kind == ObjectKind::Container ? static_cast<Container*>(from) : nullptr;
        size_t begin = 0;
        if (!nearest) {
            nearest = from->parent;
            // For a divert with ".^.c-0", starting at the parent has already done the "^", so the
            // search goes on with "c-0". A container takes that step itself.
            begin = 1;  // the first component is the parent step
        }
        if (!nearest) return {};
        return ContentAtPath(nearest, path, begin);
    }
    PlacedObject* root = from;
    while (root->parent) root = root->parent;
    return ContentAtPath(static_cast<Container*>(root), path);
}

std::string PathOf(const PlacedObject* obj) {
    if (obj->kind == ObjectKind::Container) return static_cast<const Container*>(obj)->PathString();
    if (!obj->parent) return {};
    const std::string& pp = obj->parent->PathString();
    std::string idx = std::to_string(obj->indexInParent);
    // The root's path is empty, so its fourth child is "3", not ".3".
    return pp.empty() ? idx : pp + "." + idx;
}

}  // namespace Ink
