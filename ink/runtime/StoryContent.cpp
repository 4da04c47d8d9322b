/*
 * Loads a compiled story into its arenas and answers path lookups on it. The constructor fills the
 * shared command, operator and line-break objects first and then lets the parser build the content
 * tree. Lookups start at the root, and the results for path strings are cached, misses included.
 */
#include "ink/runtime/StoryContent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ink/runtime/Json.h"
#include "ink/runtime/ContentParser.h"
#include "ink/runtime/Path.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/Version.h"

namespace Ink {

StoryContent::StoryContent(std::string_view json) {
    for (size_t i = 0; i < size_t(CommandType::Count_); ++i) commands[i].command = CommandType(i);
    for (size_t i = 0; i < size_t(NativeOp::Count_); ++i) {
        natives[i].op = NativeOp(i);
        // Two parameters is the starting value; the lookup by name can replace it through its
        // reference argument.
        int params = 2;
        NativeOpFromName(NativeOpName(NativeOp(i)), natives[i].op, params);
        natives[i].numberOfParameters = params;
    }
    newline.text = "\n";
    newline.flagA = true;
    ParseStoryContent(*this, json);
}

std::string_view StoryContent::StoreText(std::string_view s) {
    if (s.empty()) return {};
    // A string that does not fit opens a new block and leaves the rest of the old one unused.
    // Blocks are not resized, so views handed out earlier stay valid.
    if (textBlocks.empty() || textBlockUsed + s.size() > textBlockSize) {
        textBlockSize = std::max<size_t>(64 * 1024, s.size());
        textBlocks.push_back(std::make_unique<char[]>(textBlockSize));
        textBlockUsed = 0;
    }
    char* at = textBlocks.back().get() + textBlockUsed;
    std::memcpy(at, s.data(), s.size());
    textBlockUsed += s.size();
    return std::string_view(at, s.size());
}

Pointer StoryContent::PointerAtPath(const std::string& path, bool& approximate, bool& found) const {
    auto it = pointerCache_.find(path);
    if (it != pointerCache_.end()) {
        approximate = it->second.approximate;
        found = it->second.found;
        return it->second.pointer;
    }
    ParsedPath p = ParsePath(path);
    Pointer ptr;
    approximate = false;
    found = false;
    if (!p.components.empty()) {
        SearchResult r;
        size_t lengthUsed = p.components.size();
        // A final index is not searched for: "knot.3" looks up "knot" and yields that container
        // with index 3. A path ending in a name yields index -1, the container itself.
        if (p.components.back().isIndex()) {
            lengthUsed = p.components.size() - 1;
            r = ContentAtPath(root, p, 0, lengthUsed);
            ptr.container = r.container();
            ptr.index = p.components.back().index;
        } else {
            r = ContentAtPath(root, p);
            ptr.container = r.container();
            ptr.index = -1;
        }
        // Ending at the root although there were components to follow means that nothing matched.
        found = !(r.obj == nullptr || (r.obj == root && lengthUsed > 0));
        approximate = r.approximate;
    }
    // The cap bounds memory; paths beyond it are searched again on each call.
    if (pointerCache_.size() < 100000) pointerCache_.emplace(path, CachedPointer{ptr, approximate, found});
    return ptr;
}

Container* StoryContent::KnotContainerWithName(std::string_view name) const {
    Object* o = root->Named(name);
    return o && o->kind == ObjectKind::Container ? static_cast<Container*>(o) : nullptr;
}

}  // namespace Ink
