/*
 * Marks the story's state at a line break and later puts it back or lets it go. Take copies the
 * small parts and starts the logs; Restore brings the copies back and replays the logs, while
 * Discard keeps the newer state. Variables and output track their own changes, so they must be
 * ended together with the snapshot.
 */
#include "ink/runtime/StateSnapshot.h"

#include <algorithm>

#include "ink/runtime/StoryState.h"

namespace Ink {

void StateSnapshot::Take(StoryState& s) {
    s.output_.Mark();
    callStack_ = s.flow().callStack;
    choicesKept_ = false;
    choiceCount_ = s.flow().currentChoices.size();
    evalStack_ = s.evalStack_;
    divertedPointer_ = s.divertedPointer;
    turnIndex_ = s.currentTurnIndex_;
    storySeed_ = s.storySeed;
    previousRandom_ = s.previousRandom;
    didSafeExit_ = s.didSafeExit;
    if (!s.errors_.empty() || !errors_.empty()) errors_ = s.errors_;
    if (!s.warnings_.empty() || !warnings_.empty()) warnings_ = s.warnings_;
    visitUndo_.clear();
    turnUndo_.clear();
    s.variables_.StartRecording();
    active_ = true;
}

void StateSnapshot::Restore(StoryState& s) {
    if (!active_) return;
    std::swap(s.flow().callStack, callStack_);
    auto& choices = s.flow().currentChoices;
    if (choicesKept_) std::swap(choices, choices_);
    else choices.erase(choices.begin() + long(std::min(choiceCount_, choices.size())), choices.end());
    std::swap(s.evalStack_, evalStack_);
    s.divertedPointer = divertedPointer_;
    s.currentTurnIndex_ = turnIndex_;
    s.storySeed = storySeed_;
    s.previousRandom = previousRandom_;
    s.didSafeExit = didSafeExit_;
    std::swap(s.errors_, errors_);
    std::swap(s.warnings_, warnings_);
    // Newest first, so a container logged twice, before 1 and then before 2, ends at 1.
    for (auto it = visitUndo_.rbegin(); it != visitUndo_.rend(); ++it) s.visitCounts_[size_t(it->first)] = it->second;
    for (auto it = turnUndo_.rbegin(); it != turnUndo_.rend(); ++it) s.turnIndices_[size_t(it->first)] = it->second;
    visitUndo_.clear();
    turnUndo_.clear();
    s.variables_.Rollback();
    s.variables_.SetCallStack(&s.callStack());
    active_ = false;
    s.output_.RestoreMark();
}

void StateSnapshot::Discard(StoryState& s) {
    if (!active_) return;
    visitUndo_.clear();
    turnUndo_.clear();
    s.variables_.Commit();
    active_ = false;
    s.output_.DropMark();
}

// Neither replays nor commits; leftover logs are cleared by the next Take.
void StateSnapshot::Drop(StoryState& s) {
    active_ = false;
    s.output_.DropMark();
}

void StateSnapshot::KeepChoicesNow(const std::vector<Choice>& choices) {
    choices_.assign(choices.begin(), choices.begin() + long(std::min(choiceCount_, choices.size())));
    choicesKept_ = true;
}

}  // namespace Ink
