/*
 * Holds the state of one play and gives Story and the save and snapshot code access to its inner
 * parts, while hosts see the public section. Pointers, choices and the call stack live in the
 * current flow and are reached through flow(), whereas variables, counts, errors and the
 * evaluation stack are shared by the flows. Content is borrowed and has to outlive the state.
 */
#pragma once
// Everything of a story that changes while playing and is saved: flows, variables, counts, random state.
// Saved and loaded in the reference runtime's state JSON (it carries its save version).
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/Flows.h"
#include "ink/runtime/OutputStream.h"
#include "ink/runtime/StateSnapshot.h"
#include "ink/runtime/StoryContent.h"
#include "ink/runtime/VariablesState.h"

namespace Ink {

class StoryState {
public:
    static constexpr int kInkSaveStateVersion = 10;
    static constexpr int kMinCompatibleLoadVersion = 8;
    static constexpr const char* kDefaultFlowName = Flows::kDefaultName;

    // Variables and output are attached to this object's own flows, so a memberwise copy would
    // refer to the flows of the source.
    StoryState(const StoryState&) = delete;
    StoryState& operator=(const StoryState&) = delete;

    // Save: the reference state JSON. Load: throws FormatError on malformed or incompatible text;
    // the state is unchanged when loading fails.
    std::string ToJson() const;
    void LoadJson(std::string_view json);

    int VisitCountAtPathString(std::string_view path) const;
    // Starts at -1, before the first turn.
    int currentTurnIndex() const { return currentTurnIndex_; }
    // The random state; a host wanting a reproducible play sets the seed.
    int storySeed = 0;
    // The last raw number drawn. It is added to storySeed for the next draw, so both are needed to
    // repeat a sequence.
    int previousRandom = 0;

    VariablesState& variablesState() { return variables_; }
    const VariablesState& variablesState() const { return variables_; }
    const std::vector<std::string>& currentErrors() const { return errors_; }
    const std::vector<std::string>& currentWarnings() const { return warnings_; }
    bool hasError() const { return !errors_.empty(); }
    bool hasWarning() const { return !warnings_.empty(); }
    const std::string& currentFlowName() const { return flow().name; }
    std::vector<std::string> aliveFlowNames() const { return flows_.AliveNames(); }

private:
    // The constructor is private, so these friends are the ones that can reach the play machinery
    // below.
    friend class Story;
    friend class StateSnapshot;
    friend std::string WriteStateJson(const StoryState& state);
    friend void ReadStateJson(StoryState& state, std::string_view json);

    explicit StoryState(const StoryContent& content);

    Flow& flow() { return flows_.current(); }
    const Flow& flow() const { return flows_.current(); }
    CallStack& callStack() { return flow().callStack; }
    OutputStream& output() { return output_; }
    std::vector<Choice>& generatedChoices() { return flow().currentChoices; }
    std::vector<Value>& evaluationStack() { return evalStack_; }

    // Each call stack element has its own pointer, so a caller keeps its place while a function or
    // tunnel runs above it.
    Pointer currentPointer() const { return flow().callStack.currentElement().currentPointer; }
    void setCurrentPointer(Pointer p) { callStack().currentElement().currentPointer = p; }
    // Kept per thread, not per element: where the thread stood before its last move.
    Pointer previousPointer() const { return flow().callStack.threads().back().previousPointer; }
    void setPreviousPointer(Pointer p) { callStack().currentThread().previousPointer = p; }
    // Target of a divert that has run but not yet been followed. NextContent moves it into the
    // current pointer and clears it; null means none is pending.
    Pointer divertedPointer;
    // Set when the flow ends by intent, such as at an END, a DONE or the return of a function the
    // host called.
    bool didSafeExit = false;

    // An error stops play until ResetErrors, even if there is content left.
    bool canContinue() const { return !currentPointer().isNull() && !hasError(); }
    // The mode belongs to the call stack element, so popping a function brings back the mode of
    // its caller.
    bool inExpressionEvaluation() const { return flow().callStack.currentElement().inExpressionEvaluation; }
    void setInExpressionEvaluation(bool b) { callStack().currentElement().inExpressionEvaluation = b; }

    int VisitCountForContainer(const Container* c) const { return visitCounts_[size_t(c->id)]; }
    void IncrementVisitCount(const Container* c);
    void RecordTurnIndexVisit(const Container* c);
    // -1 when never visited.
    int TurnsSinceForContainer(const Container* c) const;

    // Each push needs a matching pop; popping an empty stack throws StoryError.
    void PushEvaluationStack(Value v) { evalStack_.push_back(std::move(v)); }
    Value PopEvaluationStack();
    const Value& PeekEvaluationStack() const;

    // With the default arguments the top element is popped whatever its type.
    void PopCallStack(bool onlyIfType = false, PushPopType type = PushPopType::Tunnel);
    void AddError(std::string message, bool isWarning);
    void ResetErrors() { errors_.clear(); warnings_.clear(); }
    void ClearChoices();
    void ForceEnd();
    void GoToStart();

    void SwitchFlow(const std::string& name);
    void RemoveFlow(const std::string& name);
    // After the current flow changed.
    void FlowChanged();
    bool TryExitFunctionEvaluationFromGame();

    bool hasSnapshot() const { return snapshot_.active(); }
    void TakeSnapshot() { snapshot_.Take(*this); }
    void RestoreSnapshot() { snapshot_.Restore(*this); }
    void DiscardSnapshot() { snapshot_.Discard(*this); }

    const StoryContent* content_;
    VariablesState variables_;
    Flows flows_;
    OutputStream output_;
    int currentTurnIndex_ = -1;
    std::vector<Value> evalStack_;
    // Indexed by Container::id, like turnIndices_.
    std::vector<int> visitCounts_;
    std::vector<int> turnIndices_;  // INT_MIN when never counted
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    // While active, it has to be told of old counts and choices before they are changed.
    StateSnapshot snapshot_;
};

}  // namespace Ink
