#pragma once
// The state as it was at the last line break, restored when the content after it turns out to glue
// onto that line. It saves only what changes: counts and variables keep undo logs, and the choices
// (like the output) are copied only once they are about to shrink.
#include <string>
#include <utility>
#include <vector>

#include "ink/runtime/CallStack.h"
#include "ink/runtime/Choice.h"
#include "ink/runtime/Pointer.h"
#include "ink/runtime/Value.h"

namespace Ink {

class StoryState;

class StateSnapshot {
public:
    bool active() const { return active_; }
    void Take(StoryState& state);
    void Restore(StoryState& state);
    void Discard(StoryState& state);
    // Forgets it, as when a saved state is loaded over it.
    void Drop(StoryState& state);

    void RecordVisitCount(int container, int before) { if (active_) visitUndo_.emplace_back(container, before); }
    void RecordTurnIndex(int container, int before) { if (active_) turnUndo_.emplace_back(container, before); }
    // Before the choices shrink or the flow changes.
    void KeepChoices(const std::vector<Choice>& choices) {
        if (active_ && !choicesKept_) KeepChoicesNow(choices);
    }

private:
    void KeepChoicesNow(const std::vector<Choice>& choices);

    bool active_ = false;
    CallStack callStack_;
    std::vector<Choice> choices_;
    size_t choiceCount_ = 0;
    bool choicesKept_ = false;
    std::vector<Value> evalStack_;
    Pointer divertedPointer_;
    int turnIndex_ = 0, storySeed_ = 0, previousRandom_ = 0;
    bool didSafeExit_ = false;
    std::vector<std::string> errors_, warnings_;
    std::vector<std::pair<int, int>> visitUndo_;
    std::vector<std::pair<int, int>> turnUndo_;
};

}  // namespace Ink
