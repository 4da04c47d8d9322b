/*
 * Stores each distinct text once in a deque and finds it again through a hash map whose keys are
 * views into those stored texts.
 */
#include "engine/core/InternedString.h"

#include <deque>
#include <unordered_map>

namespace Engine {

namespace {

struct Table {
    std::deque<InternedString> entries;  // stable addresses
    std::unordered_map<std::string_view, const InternedString*> byText;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

const InternedString* Intern(std::string_view text) {
    if (text.empty()) return nullptr;
    Table& t = table();
    if (auto it = t.byText.find(text); it != t.byText.end()) return it->second;
    // The size is read before the entry is added, so ids run 1, 2, 3 and 0 stays free for the
    // empty text.
    auto& e = t.entries.emplace_back(InternedString{std::string(text), static_cast<std::int32_t>(t.entries.size() + 1)});
    // The key must view the stored copy, since the caller's text may be gone by the next lookup.
    t.byText.emplace(e.text, &e);
    return &e;
}

}  // namespace Engine
