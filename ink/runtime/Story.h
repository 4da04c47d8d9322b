#pragma once
// The facade a host plays a compiled ink story through: continue line by line, read tags and
// choices, choose, get and set variables, bind external functions, observe variables, save and load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ink/runtime/Choice.h"
#include "ink/runtime/StoryContent.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/StoryState.h"
#include "ink/runtime/Value.h"

namespace Ink {

class Story {
public:
    using ExternalFunction = std::function<Value(const std::vector<Value>& args)>;
    using VariableObserver = std::function<void(const std::string& name, const Value& value)>;
    // Receives each error and warning after a Continue; without one, errors are thrown as StoryError.
    using ErrorHandler = std::function<void(const std::string& message, bool isWarning)>;

    // Throws FormatError for JSON that is malformed, truncated, of an unknown version or not a story.
    explicit Story(std::string_view json);
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // One line of text (with its line break). Throws UsageError when the story cannot continue.
    // The returned text stays valid until the next call that changes the story.
    const std::string& Continue();
    std::string ContinueMaximally();
    bool canContinue() const { return state_->canContinue(); }
    const std::string& currentText() { return state_->output().text(); }
    const std::vector<std::string>& currentTags() { return state_->output().tags(); }
    // The visible choices; each has index, text, tags and sourcePath.
    std::vector<const Choice*> currentChoices();
    // Throws UsageError when out of range.
    void ChooseChoiceIndex(int index);
    void ChoosePathString(const std::string& path, bool resetCallstack = true, const std::vector<Value>& args = {});

    VariablesState& variablesState() { return state_->variablesState(); }
    StoryState& state() { return *state_; }
    const std::vector<std::string>& currentErrors() const { return state_->currentErrors(); }
    const std::vector<std::string>& currentWarnings() const { return state_->currentWarnings(); }
    bool hasError() const { return state_->hasError(); }
    bool hasWarning() const { return state_->hasWarning(); }
    void ResetErrors() { state_->ResetErrors(); }
    // A fresh state (globals re-initialised); observers and bindings are kept.
    void ResetState();
    void ResetCallstack() { state_->ForceEnd(); }

    // An unbound external falls back to the ink function of the same name unless this is off.
    bool allowExternalFunctionFallbacks = true;
    // lookaheadSafe: may be called while the runtime looks ahead past a line break.
    void BindExternalFunction(const std::string& name, ExternalFunction fn, bool lookaheadSafe = false);
    void UnbindExternalFunction(const std::string& name);
    // Called after each Continue with the final value of every observed global that changed.
    void ObserveVariable(const std::string& name, VariableObserver observer);
    void RemoveVariableObserver(const std::string& name);
    bool HasFunction(std::string_view name) const { return content_->KnotContainerWithName(name) != nullptr; }
    // Whether `path` names a container of the story exactly ("knot", "knot.stitch").
    bool HasContainerAt(const std::string& path) const;
    // Runs an ink function; its text output goes to textOutput. Returns Null when it returns nothing.
    Value EvaluateFunction(const std::string& name, const std::vector<Value>& args = {}, std::string* textOutput = nullptr);

    void SwitchFlow(const std::string& name);
    void RemoveFlow(const std::string& name) { state_->RemoveFlow(name); }
    void SwitchToDefaultFlow() { state_->SwitchFlow(StoryState::kDefaultFlowName); }
    const std::string& currentFlowName() const { return state_->currentFlowName(); }
    std::vector<std::string> aliveFlowNames() const { return state_->aliveFlowNames(); }

    std::vector<std::string> globalTags() { return TagsForContentAtPath(""); }
    std::vector<std::string> TagsForContentAtPath(const std::string& path);

    ErrorHandler onError;
    // Called with the position of each piece of content as it runs, for tools that measure what
    // a play reached; lines looked ahead at may be reported before the Continue that shows them.
    std::function<void(const Pointer&)> onContent;
    const StoryContent& content() const { return *content_; }

    // A story that runs away stops with a story error: a line still unfinished after this many
    // steps, or one grown to this many pieces of output. Compiled stories stay far below both.
    long maxStepsPerLine = 10'000'000;
    size_t maxOutputPerLine = 1'000'000;

private:
    struct External { ExternalFunction fn; bool lookaheadSafe; };
    enum class OutputStateChange { NoChange, ExtendedBeyondNewline, NewlineRemoved };

    void ResetGlobals();
    void ContinueInternal();
    bool ContinueSingleStep();
    void ValidateExternalBindings();
    OutputStateChange CalculateNewlineOutputStateChange(const std::string& prevText, const std::string& currText, size_t prevTags, size_t currTags) const;
    void ReportErrors();
    void NotifyObservers(const std::vector<int>& changed);

    // The virtual machine (StoryStep.cpp).
    void Step();
    bool PerformLogicAndFlowControl(Object* obj);
    bool PerformControlCommand(CommandType cmd);
    void NextContent();
    bool IncrementContentPointer();
    bool TryFollowDefaultInvisibleChoice();
    void VisitContainer(Container* c, bool atStart);
    void VisitChangedContainersDueToDivert();
    bool ProcessChoice(ChoicePoint* cp, Choice& out);
    std::string PopChoiceStringAndTags(std::vector<std::string>& tags);
    bool IsTruthy(const Value& v);
    int NextSequenceShuffleIndex();
    void CallExternalFunction(const std::string& name, int numberOfArguments);
    int VisitCountChecked(Container* c);
    int TurnsSinceChecked(Container* c);
    Pointer PointerAtPath(const std::string& path);
    Container* ContainerAtPath(const std::string& path);
    void ChoosePath(const std::string& path, bool incrementingTurnIndex = true);
    [[noreturn]] void Error(const std::string& message);
    void Warning(const std::string& message) { AddError(message, true); }
    void AddError(const std::string& message, bool isWarning = false);

    std::unique_ptr<StoryContent> content_;
    std::unique_ptr<StoryState> state_;
    std::unordered_map<std::string, External> externals_;
    std::unordered_map<std::string, std::vector<VariableObserver>> observers_;
    std::unordered_map<std::string, Container*> containerCache_;
    bool hasValidatedExternals_ = false;
    bool sawLookaheadUnsafeFunctionAfterNewline_ = false;
    int recursiveContinueCount_ = 0;
    std::vector<Container*> prevContainers_;
};

}  // namespace Ink
