#pragma once
// Everything of a story that changes while playing and is saved: flows, variables, counts, random state.
// Saved and loaded in the reference runtime's state JSON (it carries its save version).
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/Flow.h"
#include "ink/runtime/StoryContent.h"
#include "ink/runtime/VariablesState.h"

namespace Ink {

class StoryState {
public:
    static constexpr int kInkSaveStateVersion = 10;
    static constexpr int kMinCompatibleLoadVersion = 8;
    static constexpr const char* kDefaultFlowName = "DEFAULT_FLOW";

    explicit StoryState(const StoryContent& content);
    StoryState(const StoryState&) = delete;
    StoryState& operator=(const StoryState&) = delete;

    // Save: the reference state JSON. Load: throws FormatError on malformed or incompatible text;
    // the state is unchanged when loading fails.
    std::string ToJson() const;
    void LoadJson(std::string_view json);

    int VisitCountAtPathString(std::string_view path) const;
    int currentTurnIndex = -1;
    int storySeed = 0;
    int previousRandom = 0;

    VariablesState& variablesState() { return variables_; }
    const VariablesState& variablesState() const { return variables_; }
    const std::vector<std::string>& currentErrors() const { return errors_; }
    const std::vector<std::string>& currentWarnings() const { return warnings_; }
    bool hasError() const { return !errors_.empty(); }
    bool hasWarning() const { return !warnings_.empty(); }
    const std::string& currentFlowName() const { return flow().name; }
    std::vector<std::string> aliveFlowNames() const;

    // --- used by the story while playing ---
    Flow& flow() { return *flow_; }
    const Flow& flow() const { return *flow_; }
    CallStack& callStack() { return flow().callStack; }
    std::vector<OutputItem>& outputStream() { return flow().outputStream; }
    std::vector<Choice>& generatedChoices() { return flow().currentChoices; }
    std::vector<Value>& evaluationStack() { return evalStack_; }

    Pointer currentPointer() const { return flow().callStack.currentElement().currentPointer; }
    void setCurrentPointer(Pointer p) { callStack().currentElement().currentPointer = p; }
    Pointer previousPointer() const { return flow_->callStack.threads().back().previousPointer; }
    void setPreviousPointer(Pointer p) { callStack().currentThread().previousPointer = p; }
    Pointer divertedPointer;
    bool didSafeExit = false;

    bool canContinue() const { return !currentPointer().isNull() && !hasError(); }
    bool inExpressionEvaluation() const { return flow().callStack.currentElement().inExpressionEvaluation; }
    void setInExpressionEvaluation(bool b) { callStack().currentElement().inExpressionEvaluation = b; }

    int VisitCountForContainer(const Container* c) const { return visitCounts_[size_t(c->id)]; }
    void IncrementVisitCount(const Container* c);
    void RecordTurnIndexVisit(const Container* c);
    // -1 when never visited.
    int TurnsSinceForContainer(const Container* c) const;

    void PushEvaluationStack(Value v) { evalStack_.push_back(std::move(v)); }
    Value PopEvaluationStack();
    const Value& PeekEvaluationStack() const;

    void ResetOutput();
    void PushToOutputStream(OutputItem item);
    void PopFromOutputStream(size_t count);
    // Asked after every step: answered from the cache while the stream is unchanged.
    bool OutputStreamEndsInNewline() const {
        if (endsInNewlineCache_ < 0) endsInNewlineCache_ = ComputeEndsInNewline() ? 1 : 0;
        return endsInNewlineCache_ == 1;
    }
    bool OutputStreamContainsContent() const;
    bool InStringEvaluation() const {
        if (inStringCache_ < 0) inStringCache_ = ComputeInStringEvaluation() ? 1 : 0;
        return inStringCache_ == 1;
    }
    void TrimWhitespaceFromFunctionEnd();
    void PopCallStack(bool onlyIfType = false, PushPopType type = PushPopType::Tunnel);
    void OutputStreamDirty() {
        textDirty_ = tagsDirty_ = true;
        endsInNewlineCache_ = -1;
        tagCountCache_ = -1;
    }
    // After items were removed or the stream replaced: string markers may have gone too.
    void OutputStreamReplaced() {
        OutputStreamDirty();
        inStringCache_ = -1;
        markerFreeBelow_ = 0;
    }

    const std::string& currentText();
    const std::vector<std::string>& currentTags();
    size_t currentTagCount();
    static std::string CleanOutputWhitespace(std::string_view s);

    void AddError(std::string message, bool isWarning);
    void ResetErrors() { errors_.clear(); warnings_.clear(); }
    void ClearChoices();
    void ForceEnd();
    void GoToStart();

    void SwitchFlow(const std::string& name);
    void RemoveFlow(const std::string& name);
    bool TryExitFunctionEvaluationFromGame();

    // Snapshot of the state at the last newline, restored if the next content turns out to glue onto it.
    void TakeSnapshot();
    void RestoreSnapshot();
    void DiscardSnapshot();
    bool hasSnapshot() const { return snapshotActive_; }
    const std::string& snapshotText();
    size_t snapshotTagCount();
    // Without rebuilding the text: 0 unchanged, 1 extended beyond the line break, -1 cannot tell.
    int QuickNewlineChange();

private:
    void WriteThread(JsonWriter& w, const CallStackThread& t) const;
    CallStackThread ReadThread(const JsonDocument& doc, const JsonValue& obj);
    Pointer PointerAtPathForLoad(const std::string& path);
    void TrimNewlinesFromOutputStream();
    void RemoveExistingGlue();
    void PushToOutputStreamIndividual(OutputItem&& item);
    bool TrySplittingHeadTailWhitespace(const OutputItem& item, std::vector<OutputItem>& out);

    const StoryContent* content_;
    VariablesState variables_;
    std::vector<std::unique_ptr<Flow>> flows_;
    size_t currentFlow_ = 0;
    Flow* flow_ = nullptr;  // flows_[currentFlow_], read on every step
    void SelectFlow(size_t i) { currentFlow_ = i; flow_ = flows_[i].get(); }
    bool namedFlows_ = false;
    std::vector<Value> evalStack_;
    std::vector<int> visitCounts_;
    std::vector<int> turnIndices_;  // INT_MIN when never counted
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;

    std::string text_;
    std::vector<std::string> tags_;
    std::string tagScratch_;
    bool textDirty_ = true;
    bool ComputeEndsInNewline() const;
    bool ComputeInStringEvaluation() const;
    // Answers about the output stream, kept until it changes.
    mutable int inStringCache_ = -1;
    mutable int endsInNewlineCache_ = -1;
    long tagCountCache_ = -1;
    bool tagsDirty_ = true;
    std::vector<OutputItem> splitScratch_;

    struct Snapshot {
        Flow flow;
        std::vector<Value> evalStack;
        Pointer divertedPointer;
        int turnIndex = 0, storySeed = 0, previousRandom = 0;
        bool didSafeExit = false;
        std::vector<std::string> errors, warnings;
        std::string text;
        size_t tagCount = 0;
        size_t outputCount = 0;
        size_t choiceCount = 0;
        bool inTagAtEnd = false;
    };
    size_t touchedFrom_ = 0;  // lowest output index removed since the snapshot
    // The output below this index holds no glue and no string start, so looking back for them stops here.
    size_t markerFreeBelow_ = 0;
    // Called before output from index i on is removed.
    void OutputRemovedFrom(size_t i) {
        touchedFrom_ = std::min(touchedFrom_, i);
        markerFreeBelow_ = std::min(markerFreeBelow_, i);
        if (snapshotActive_ && !snapshotOutputKept_ && i < snapshot_.outputCount) KeepSnapshotOutput();
    }
    // The snapshot copies the output and the choices only once they are about to change below what
    // it saw; until then they have only grown, and restoring cuts them back.
    void KeepSnapshotOutput();
    void KeepSnapshotChoices();
    bool snapshotOutputKept_ = false;
    bool snapshotChoicesKept_ = false;
    Snapshot snapshot_;
    bool snapshotActive_ = false;
    std::vector<std::pair<int, int>> visitUndo_;
    std::vector<std::pair<int, int>> turnUndo_;

    friend class Story;
};

}  // namespace Ink
