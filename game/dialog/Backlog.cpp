/*
 * Keeps the bounded back-log; new lines, picks and restored snapshots all go through Add, which
 * enforces the limit.
 */
#include "game/dialog/Backlog.h"

#include "engine/loop/Reset.h"

namespace Kalvo::View::DialogSystem {

void Backlog::Add(BacklogEntry entry) {
    _entries.push_back(std::move(entry));
    while (_entries.size() > kMaxEntries) _entries.pop_front();
}

void Backlog::AddLine(std::string speaker, std::string text) { Add({std::move(speaker), std::move(text), false}); }

void Backlog::AddPick(std::string option) { Add({{}, std::move(option), true}); }

void Backlog::ApplySnapshot(const std::vector<BacklogEntry>& entries) {
    _entries.clear();
    // A snapshot of 310 entries loses its first 10 here.
    for (const BacklogEntry& e : entries) Add(e);
}

Backlog& Backlog::Now() {
    // The initializer runs once, so the reset hook is registered a single time.
    static Backlog& now = []() -> Backlog& {
        static Backlog b;
        Engine::AddResetHook([] { b.Clear(); });
        return b;
    }();
    return now;
}

}  // namespace Kalvo::View::DialogSystem
