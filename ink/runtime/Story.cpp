/*
 * Plays a loaded story for its host. Continue runs ContinueInternal, which repeats
 * ContinueSingleStep until a line is complete. A newline alone does not complete it, as later glue
 * may remove it: the state is saved at the newline, play runs ahead, and the saved state returns
 * once further content shows that the line stands. Choosing, jumping to a path and calling a
 * function move the current position or the call stack, and playing on does the rest. Errors
 * raised by a step are collected in the state and reported when the continue ends.
 */
#include "ink/runtime/Story.h"

#include <chrono>

#include "ink/runtime/Path.h"

namespace Ink {

Story::Story(std::string_view json) : content_(std::make_unique<StoryContent>(json)) { ResetState(); }

Story::~Story() = default;

// Builds a fresh state, so the change callback, which belongs to the state, is set again each
// time. Observers and bound functions belong to the Story and stay.
void Story::ResetState() {
    state_.reset(new StoryState(*content_));
    // Time-seeded like the reference runtime; hosts wanting a reproducible play set storySeed.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    long long s = ms % 2147483647;
    // Shifts the seed into 1 to 2147483646, since 0 would stay 0 under the multiplication. A seed
    // of 1 gives 48271, and the last two digits make 71.
    if (s <= 0) s += 2147483646;
    state_->storySeed = int(((s * 48271) % 2147483647) % 100);
    state_->previousRandom = 0;
    state_->variablesState().onChanged = [this](int name, const Value& value) {
        auto it = observers_.find(content_->names.Name(name));
        if (it == observers_.end()) return;
        // Copied because an observer may register another for the same variable, which could move
        // the list during the loop.
        auto observers = it->second;
        for (auto& o : observers) o(it->first, value);
    };
    ResetGlobals();
}

void Story::ResetGlobals() {
    if (content_->root->Named("global decl")) {
        Pointer original = state_->currentPointer();
        ChoosePath("global decl", false);
        // Not Continue, which would check the external functions: the constructor comes through
        // here, before the host could bind any. The position is put back afterwards, so play
        // begins where it would have without the declarations.
        ContinueInternal();
        state_->setCurrentPointer(original);
    }
    // Taken after the declarations ran, so the defaults include their values.
    state_->variablesState().SnapshotDefaultGlobals();
}

void Story::SwitchFlow(const std::string& name) { state_->SwitchFlow(name); }

// Bindings are checked at the first call, which leaves the host time to bind functions after
// construction. The returned reference is to the output's own text, which the next continue
// resets; copy it to keep it.
const std::string& Story::Continue() {
    if (!hasValidatedExternals_) ValidateExternalBindings();
    ContinueInternal();
    return state_->output().text();
}

std::string Story::ContinueMaximally() {
    std::string all;
    while (canContinue()) all += Continue();
    return all;
}

// Can be entered again while running, for instance when a host function called by the story
// evaluates an ink function. Only the outermost call opens and closes the variable batch, so
// observers hear of changes once, after the line.
void Story::ContinueInternal() {
    ++recursiveContinueCount_;
    // Lowers the count on each way out, including a throw.
    struct Guard { int& c; ~Guard() { --c; } } guard{recursiveContinueCount_};
    StoryState& st = *state_;
    if (!st.canContinue()) throw UsageError("Can't continue - should check canContinue before calling Continue");
    st.didSafeExit = false;
    st.output().Reset();
    if (recursiveContinueCount_ == 1) st.variablesState().StartBatch();

    bool endsInNewline = false;
    sawLookaheadUnsafeFunctionAfterNewline_ = false;
    long steps = 0;
    do {
        try {
            endsInNewline = ContinueSingleStep();
            // A story that loops without finishing a line would otherwise hang the host. Error
            // throws, and the catch below turns that into an ordinary story error.
            if (++steps >= maxStepsPerLine)
                Error("the story ran " + std::to_string(steps) + " steps without finishing a line; it seems to loop forever");
            if (st.output().items().size() >= maxOutputPerLine)
                Error("the story's line grew to " + std::to_string(st.output().items().size()) + " pieces of output; it seems to loop forever");
        } catch (const StoryError& e) {
            // Records the error and ends the story; the code after the loop still runs and reports
            // it.
            AddError(e.what());
            break;
        }
        if (endsInNewline) break;
    } while (state_->canContinue());

    std::vector<int> changed;
    StoryState& s = *state_;
    if (endsInNewline || !s.canContinue()) {
        // A snapshot still held here means play ran ahead of a newline and then stopped. Restoring
        // goes back to that newline and may make the story able to continue again, so the test for
        // the end has to come after it.
        if (s.hasSnapshot()) s.RestoreSnapshot();
        if (!s.canContinue()) {
            if (s.callStack().canPopThread()) AddError("Thread available to pop, threads should always be flat by the end of evaluation?");
            // Ending with neither a choice nor a safe exit is an author's mistake; the call stack
            // tells which kind of return was missing.
            if (s.generatedChoices().empty() && !s.didSafeExit) {
                if (s.callStack().CanPop(PushPopType::Tunnel))
                    AddError("unexpectedly reached end of content. Do you need a '->->' to return from a tunnel?");
                else if (s.callStack().CanPop(PushPopType::Function))
                    AddError("unexpectedly reached end of content. Do you need a '~ return'?");
                else if (!s.callStack().canPop())
                    AddError("ran out of content. Do you need a '-> DONE' or '-> END'?");
                else
                    AddError("unexpectedly reached end of content for unknown reason. Please debug compiler!");
            }
        }
        s.didSafeExit = false;
        sawLookaheadUnsafeFunctionAfterNewline_ = false;
        if (recursiveContinueCount_ == 1) changed = s.variablesState().CompleteBatch();
    }
    if (s.hasError() || s.hasWarning()) ReportErrors();
    // Last, so that observers are called when the line and its state are settled.
    if (!changed.empty()) NotifyObservers(changed);
}

void Story::ReportErrors() {
    StoryState& s = *state_;
    if (onError) {
        auto errors = s.currentErrors();
        auto warnings = s.currentWarnings();
        // Cleared before the handler is called, so that each issue is delivered once even if the
        // handler continues the story. The loops use the copies.
        s.ResetErrors();
        for (auto& e : errors) onError(e, false);
        for (auto& w : warnings) onError(w, true);
        return;
    }
    // Two errors and one warning read "Ink had 2 errors and 1 warning", followed by the first
    // error.
    std::string msg = "Ink had ";
    if (s.hasError()) {
        msg += std::to_string(s.currentErrors().size());
        msg += s.currentErrors().size() == 1 ? " error" : " errors";
        if (s.hasWarning()) msg += " and ";
    }
    if (s.hasWarning()) {
        msg += std::to_string(s.currentWarnings().size());
        msg += s.currentWarnings().size() == 1 ? " warning" : " warnings";
    }
    msg += ". It is strongly suggested that you assign an error handler to story.onError. The first issue was: ";
    msg += s.hasError() ? s.currentErrors()[0] : s.currentWarnings()[0];
    // Warnings alone do not stop the story; they stay readable in currentWarnings().
    if (!s.hasError()) return;
    throw StoryError(msg);
}

// Reads the value after the line is done: a variable set to 1 and then to 2 within a line is
// reported as 2.
void Story::NotifyObservers(const std::vector<int>& changed) {
    for (int name : changed) {
        auto it = observers_.find(content_->names.Name(name));
        if (it == observers_.end()) continue;
        Value v = state_->variablesState().Global(name);
        auto observers = it->second;
        for (auto& o : observers) o(it->first, v);
    }
}

// Takes one step and returns true once the line is known to be complete; the state is then back at
// its newline. False means to keep stepping, whether or not a snapshot is held.
bool Story::ContinueSingleStep() {
    Step();
    StoryState& s = *state_;
    // When content has run out, a default choice may lead on without the player. A function called
    // by the host must not wander off that way.
    if (!s.canContinue() && !s.callStack().elementIsEvaluateFromGame()) TryFollowDefaultInvisibleChoice();
    // Text gathered for a string is not part of the line, so newlines in it are not judged.
    if (!s.output().InStringEvaluation()) {
        if (s.hasSnapshot()) {
            // The cheap answer comes first: 0 means no change and 1 means extended. Anything else
            // needs the full text comparison.
            int quick = s.output().QuickNewlineChange();
            OutputStateChange change = quick == 0   ? OutputStateChange::NoChange
                                       : quick == 1 ? OutputStateChange::ExtendedBeyondNewline
                                                    : CalculateNewlineOutputStateChange(s.output().markedText(), s.output().text(), s.output().markedTagCount(), s.output().tagCount());
            // A function that must not run ahead also ends the line here. After the restore it is
            // reached again by the next continue, this time without a pending newline.
            if (change == OutputStateChange::ExtendedBeyondNewline || sawLookaheadUnsafeFunctionAfterNewline_) {
                s.RestoreSnapshot();
                return true;
            }
            // Glue took the newline away, so the later state is the right one and the line goes
            // on.
            if (change == OutputStateChange::NewlineRemoved) s.DiscardSnapshot();
        }
        if (s.output().EndsInNewline()) {
            if (s.canContinue()) {
                // An existing snapshot is kept, so a further newline does not move the point to
                // return to.
                if (!s.hasSnapshot()) s.TakeSnapshot();
            } else {
                s.DiscardSnapshot();
            }
        }
    }
    return false;
}

// Compares the output at the snapshot with the output now. From "Hi\n", "Hi there" means the
// newline was removed, "Hi\nYo" means the line was extended, and "Hi\n" followed by blanks or tabs
// alone is no change yet. With the newline still there, a new tag extends the line as text does.
Story::OutputStateChange Story::CalculateNewlineOutputStateChange(const std::string& prev, const std::string& curr, size_t prevTags, size_t currTags) const {
    bool newlineStillExists = curr.size() >= prev.size() && !prev.empty() && curr[prev.size() - 1] == '\n';
    if (prevTags == currTags && prev.size() == curr.size() && newlineStillExists) return OutputStateChange::NoChange;
    if (!newlineStillExists) return OutputStateChange::NewlineRemoved;
    if (currTags > prevTags) return OutputStateChange::ExtendedBeyondNewline;
    for (size_t i = prev.size(); i < curr.size(); ++i)
        if (curr[i] != ' ' && curr[i] != '\t') return OutputStateChange::ExtendedBeyondNewline;
    return OutputStateChange::NoChange;
}

// Collects all unbound names, each once, so that the host sees them in one message. An ink
// function of the same name counts as bound when fallbacks are allowed.
void Story::ValidateExternalBindings() {
    hasValidatedExternals_ = true;
    std::vector<std::string> missing;
    for (Divert* d : content_->externalCalls) {
        std::string name(d->target);
        if (externals_.count(name)) continue;
        if (allowExternalFunctionFallbacks && content_->root->Named(name)) continue;
        bool seen = false;
        for (auto& m : missing) seen = seen || m == name;
        if (!seen) missing.push_back(name);
    }
    if (missing.empty()) return;
    std::string msg = "Error: Missing function binding for external";
    msg += missing.size() > 1 ? "s" : "";
    msg += ": '";
    for (size_t i = 0; i < missing.size(); ++i) msg += (i ? "', '" : "") + missing[i];
    msg += "' ";
    msg += allowExternalFunctionFallbacks ? ", and no fallback ink function found." : " (ink fallbacks disabled)";
    throw StoryError(msg);
}

// Empty while the story can continue, since more choices may still come. Invisible defaults are
// skipped and the rest numbered anew: A, a default, B gives A index 0 and B index 1. The pointers
// lead into the state's own list and last only until it changes.
std::vector<const Choice*> Story::currentChoices() {
    std::vector<const Choice*> r;
    if (state_->canContinue()) return r;
    for (auto& c : state_->generatedChoices()) {
        if (c.isInvisibleDefault) continue;
        c.index = int(r.size());
        r.push_back(&c);
    }
    return r;
}

void Story::ChooseChoiceIndex(int index) {
    auto choices = currentChoices();
    if (index < 0 || size_t(index) >= choices.size())
        throw UsageError("choice index " + std::to_string(index) + " is out of range (" + std::to_string(choices.size()) + " choices)");
    // Copied, because ChoosePath clears the choices these pointers lead to. The thread is set
    // first, so that the new position lands in it.
    CallStackThread thread = choices[size_t(index)]->threadAtGeneration;
    std::string target = choices[size_t(index)]->targetPath;
    state_->callStack().SetCurrentThread(std::move(thread));
    ChoosePath(target);
}

void Story::ChoosePath(const std::string& path, bool incrementingTurnIndex) {
    StoryState& s = *state_;
    s.ClearChoices();
    Pointer p = PointerAtPath(path);
    // A path to a whole container starts at its first item.
    if (!p.isNull() && p.index == -1) p.index = 0;
    s.setCurrentPointer(p);
    if (incrementingTurnIndex) ++s.currentTurnIndex_;
    VisitChangedContainersDueToDivert();
}

// True only for an exact path to a container itself; one that leads to an item inside a container
// has an index and gives false.
bool Story::HasContainerAt(const std::string& path) const {
    if (path.empty()) return false;
    bool approximate = false, found = false;
    const Pointer p = content_->PointerAtPath(path, approximate, found);
    return found && !approximate && p.container && p.index == -1;
}

void Story::ChoosePathString(const std::string& path, bool resetCallstack, const std::vector<Value>& args) {
    if (resetCallstack) {
        ResetCallstack();
    } else if (state_->callStack().currentElement().type == PushPopType::Function) {
        throw UsageError("Story was running a function when you called ChoosePathString(" + path + ") - this is almost certainly not what you want!");
    }
    // Pushed in order before the jump, so the last argument ends on top of the stack.
    for (auto& a : args) state_->PushEvaluationStack(a);
    ChoosePath(path);
}

void Story::BindExternalFunction(const std::string& name, ExternalFunction fn, bool lookaheadSafe) {
    if (!fn) throw UsageError("Can't bind a null function");
    if (externals_.count(name)) throw UsageError("Function '" + name + "' has already been bound.");
    externals_[name] = External{std::move(fn), lookaheadSafe};
}

void Story::UnbindExternalFunction(const std::string& name) {
    if (!externals_.erase(name)) throw UsageError("Function '" + name + "' has not been bound.");
}

void Story::ObserveVariable(const std::string& name, VariableObserver observer) {
    if (!state_->variablesState().Exists(name))
        throw UsageError("Cannot observe variable '" + name + "' because it wasn't declared in the ink story.");
    observers_[name].push_back(std::move(observer));
}

void Story::RemoveVariableObserver(const std::string& name) { observers_.erase(name); }

// Runs an ink function in its own call-stack element and leaves the interrupted line as it was.
// The element remembers the height of the evaluation stack before the arguments, so whatever lies
// above it afterwards is the result: from height 2, one returned value leaves 3.
Value Story::EvaluateFunction(const std::string& name, const std::vector<Value>& args, std::string* textOutput) {
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) throw UsageError("Function is empty or white space.");
    Container* fn = content_->KnotContainerWithName(name);
    if (!fn) throw UsageError("Function doesn't exist: '" + name + "'");
    StoryState& s = *state_;
    // Continue resets the output, so the current items are set aside and put back when the
    // function has finished.
    std::vector<OutputItem> outputBefore = s.output().items();
    s.output().Reset();
    s.callStack().Push(PushPopType::FunctionEvaluationFromGame, int(s.evaluationStack().size()));
    s.callStack().currentElement().currentPointer = Pointer::StartOf(fn);
    for (auto& a : args) s.PushEvaluationStack(a);
    std::string text;
    while (state_->canContinue()) text += Continue();
    StoryState& after = *state_;
    after.output().items() = std::move(outputBefore);
    after.output().Replaced();
    if (textOutput) *textOutput = text;
    if (after.callStack().currentElement().type != PushPopType::FunctionEvaluationFromGame)
        throw StoryError("Expected external function evaluation to be complete.");
    size_t height = size_t(after.callStack().currentElement().evaluationStackHeightWhenPushed);
    Value returned;
    bool got = false;
    // The top value is the result; anything below it, down to the old height, is dropped.
    while (after.evaluationStack().size() > height) {
        Value v = after.PopEvaluationStack();
        if (!got) { returned = std::move(v); got = true; }
    }
    after.PopCallStack();
    if (!got || returned.isVoid()) return Value();
    if (returned.isDivertTarget()) return Value::String("-> " + returned.text());
    return returned;
}

// Reads tags from the content without playing it. It goes down through first children to the first
// one that is not a container and collects up to the first object that is neither a tag nor a
// command, so tags after text are not found.
std::vector<std::string> Story::TagsForContentAtPath(const std::string& path) {
    std::vector<std::string> tags;
    ParsedPath p = ParsePath(path);
    Container* c = ContentAtPath(content_->root, p).container();
    if (!c) return tags;
    while (!c->content.empty() && c->content[0]->kind == ObjectKind::Container) c = static_cast<Container*>(c->content[0]);
    bool inTag = false;
    for (Object* o : c->content) {
        if (o->kind == ObjectKind::ControlCommand) {
            auto cmd = static_cast<ControlCommand*>(o)->command;
            if (cmd == CommandType::BeginTag) inTag = true;
            else if (cmd == CommandType::EndTag) inTag = false;
        } else if (inTag) {
            if (o->kind == ObjectKind::Text) tags.emplace_back(static_cast<TextObject*>(o)->text);
            else throw StoryError("Tag contained non-text content. Only plain text is allowed when using globalTags or TagsAtContentPath. If you want to evaluate dynamic content, you need to use story.Continue().");
        } else if (o->kind == ObjectKind::Tag) {
            tags.push_back(*static_cast<Tag*>(o)->text);
        } else {
            break;
        }
    }
    return tags;
}

void Story::Error(const std::string& message) { throw StoryError(message); }

// Reads the position before ForceEnd, so that the message names where the error arose. A warning
// is recorded without ending the story.
void Story::AddError(const std::string& message, bool isWarning) {
    const char* kind = isWarning ? "WARNING" : "ERROR";
    Pointer p = state_->currentPointer();
    std::string full;
    if (!p.isNull())
        full = std::string("RUNTIME ") + kind + ": (Ink Pointer -> " + p.container->PathString() + " -- index " + std::to_string(p.index) + "): " + message;
    else
        full = std::string("RUNTIME ") + kind + ": " + message;
    state_->AddError(std::move(full), isWarning);
    if (!isWarning) state_->ForceEnd();
}

}  // namespace Ink
