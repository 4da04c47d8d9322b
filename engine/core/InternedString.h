#pragma once
// Process-wide string interning: equal texts share one entry and one non-zero id for the run.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct InternedString {
    std::string text;
    std::int32_t id;
};

// The entry for `text`; the empty text has no entry (nullptr). Entries live until exit.
// Main thread only, like the rest of the engine.
const InternedString* Intern(std::string_view text);

// The interned id of `text`, 0 for the empty text.
inline std::int32_t InternId(std::string_view text) {
    const InternedString* e = Intern(text);
    return e ? e->id : 0;
}

}  // namespace Engine
