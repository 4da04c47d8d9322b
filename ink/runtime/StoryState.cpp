/*
 * Keeps the changing side of a play: the current flow's pointers and choices, visit and turn
 * counts, the evaluation stack and errors. Variables and output work on the current flow, so each
 * flow switch has to go through FlowChanged to attach them to the new one. Before counts or
 * choices change, the old values are handed to the snapshot, which lets a look ahead be undone.
 */
#include "ink/runtime/StoryState.h"

#include <stdexcept>

#include "ink/runtime/Path.h"
#include "ink/runtime/StateJson.h"
#include "ink/runtime/StoryError.h"

namespace Ink {

// The flow must be attached before anything uses variables or output. The count tables have one
// slot per container id.
StoryState::StoryState(const StoryContent& content)
    : content_(&content), variables_(const_cast<NameTable&>(content.names), content.lists), flows_(content.root) {
    FlowChanged();
    visitCounts_.assign(content.containers.size(), 0);
    turnIndices_.assign(content.containers.size(), INT_MIN);
    GoToStart();
}

std::string StoryState::ToJson() const { return WriteStateJson(*this); }

void StoryState::LoadJson(std::string_view json) { ReadStateJson(*this, json); }

void StoryState::GoToStart() { setCurrentPointer(Pointer::StartOf(content_->root)); }

// Accepts exact matches only, as the count of an approximated container would mislead the host.
int StoryState::VisitCountAtPathString(std::string_view path) const {
    ParsedPath p = ParsePath(path);
    SearchResult r = ContentAtPath(content_->root, p);
    Container* c = r.approximate ? nullptr : r.container();
    if (!c) throw UsageError("Content at path not found: " + std::string(path));
    return visitCounts_[size_t(c->id)];
}

void StoryState::IncrementVisitCount(const Container* c) {
    // The old count has to be recorded before the increment, or a restore would bring back the new
    // one.
    snapshot_.RecordVisitCount(c->id, visitCounts_[size_t(c->id)]);
    ++visitCounts_[size_t(c->id)];
}

void StoryState::RecordTurnIndexVisit(const Container* c) {
    snapshot_.RecordTurnIndex(c->id, turnIndices_[size_t(c->id)]);
    turnIndices_[size_t(c->id)] = currentTurnIndex_;
}

// A container visited on turn 3 gives 2 on turn 5, and 0 on turn 3 itself.
int StoryState::TurnsSinceForContainer(const Container* c) const {
    int t = turnIndices_[size_t(c->id)];
    return t == INT_MIN ? -1 : currentTurnIndex_ - t;
}

Value StoryState::PopEvaluationStack() {
    if (evalStack_.empty()) throw StoryError("trying to pop too many objects");
    Value v = std::move(evalStack_.back());
    evalStack_.pop_back();
    return v;
}

const Value& StoryState::PeekEvaluationStack() const {
    if (evalStack_.empty()) throw StoryError("trying to peek an empty evaluation stack");
    return evalStack_.back();
}

void StoryState::PopCallStack(bool onlyIfType, PushPopType type) {
    // Trimming comes first, while the function's element is still on top of the call stack.
    if (callStack().currentElement().type == PushPopType::Function) output_.TrimWhitespaceFromFunctionEnd();
    if (onlyIfType && !callStack().CanPop(type)) throw std::logic_error("Mismatched push/pop in Callstack");
    callStack().Pop();
}

void StoryState::AddError(std::string message, bool isWarning) {
    (isWarning ? warnings_ : errors_).push_back(std::move(message));
}

void StoryState::ForceEnd() {
    // With the current pointer null, canContinue is false until a new path is set.
    callStack().Reset();
    ClearChoices();
    setCurrentPointer({});
    setPreviousPointer({});
    didSafeExit = true;
}

// Stops play at the boundary of a function the host called. The element stays on the call stack;
// only its pointer is cleared.
bool StoryState::TryExitFunctionEvaluationFromGame() {
    if (callStack().currentElement().type == PushPopType::FunctionEvaluationFromGame) {
        setCurrentPointer({});
        didSafeExit = true;
        return true;
    }
    return false;
}

void StoryState::ClearChoices() {
    snapshot_.KeepChoices(flow().currentChoices);
    flow().currentChoices.clear();
}

void StoryState::SwitchFlow(const std::string& name) {
    // A snapshot restores into whichever flow is current then, with what it saw in this one.
    output_.KeepMarked();
    snapshot_.KeepChoices(flow().currentChoices);
    if (!flows_.Switch(name)) return;
    FlowChanged();
    output_.Replaced();
}

void StoryState::RemoveFlow(const std::string& name) {
    if (name == kDefaultFlowName) throw UsageError("Cannot destroy default flow");
    // The current flow is left before it is removed, so that variables and output are not attached
    // to a destroyed flow.
    if (flow().name == name) SwitchFlow(kDefaultFlowName);
    flows_.Remove(name);
}

void StoryState::FlowChanged() {
    variables_.SetCallStack(&callStack());
    output_.Attach(flow());
}

}  // namespace Ink
