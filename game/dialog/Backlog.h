#pragma once
// The lines the player has been shown, newest last: who spoke (empty for the narrator), what was
// said, and the option picked at each choice. Bounded: the oldest entries go first. Saved with the
// restore point, so it comes back with a resumed story.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Kalvo::View::DialogSystem {

struct BacklogEntry {
    std::string speaker;
    std::string text;
    bool picked = false;  // an option the player chose, not a line

    void Fields(Engine::Visitor& v) { v("who", speaker)("text", text)("pick", picked); }
    friend bool operator==(const BacklogEntry&, const BacklogEntry&) = default;
};

class Backlog {
public:
    static constexpr std::size_t kMaxEntries = 300;

    void AddLine(std::string speaker, std::string text);
    void AddPick(std::string option);
    const std::deque<BacklogEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    std::vector<BacklogEntry> TakeSnapshot() const { return {_entries.begin(), _entries.end()}; }
    void ApplySnapshot(const std::vector<BacklogEntry>& entries);

    // The story's back-log; empty again after an engine reset.
    static Backlog& Now();

private:
    void Add(BacklogEntry entry);
    std::deque<BacklogEntry> _entries;
};

}  // namespace Kalvo::View::DialogSystem
