// The story's virtual machine: one step of content at a time.
#include <algorithm>
#include <cmath>

#include "ink/runtime/Path.h"
#include "ink/runtime/Story.h"

namespace Ink {

namespace {
// The reference runtime's seedable generator (Park-Miller minimal standard).
struct Prng {
    long long seed;
    // Reduces the seed to what the generator can work with: 0 becomes 2147483646, because a seed
    // of 0 would make Next return 0 forever. A seed of -5 becomes 2147483641.
    explicit Prng(long long s) {
        seed = s % 2147483647;
        if (seed <= 0) seed += 2147483646;
    }
    // The product stays below about 1.04e14 and fits a long long. The result is also the next
    // seed; a seed of 1 gives 48271.
    long long Next() { return seed = (seed * 48271) % 2147483647; }
};

// Sum of UTF-16 code units, as JavaScript's charCodeAt sees the string.
long long Utf16CodeUnitSum(const std::string& s) {
    long long sum = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        uint32_t cp = c;
        size_t len = 1;
        // The length checks keep reads inside the string: a sequence cut off at the end falls
        // through and counts its lead byte alone. The two bytes C3 A9 give (3 << 6) | 0x29, which
        // is 233.
        if (c >= 0xF0 && i + 3 < s.size() + 0) { cp = ((c & 7u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu); len = 4; }
        else if (c >= 0xE0 && i + 2 < s.size()) { cp = ((c & 15u) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu); len = 3; }
        else if (c >= 0xC0 && i + 1 < s.size()) { cp = ((c & 31u) << 6) | (s[i + 1] & 0x3Fu); len = 2; }
        // Code points from 0x10000 up take two UTF-16 units, and both are added. For 0x1F600 the
        // remainder is 0xF600, which gives 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += 0xD800 + (cp >> 10);
            sum += 0xDC00 + (cp & 0x3FF);
        } else {
            sum += cp;
        }
        i += len;
    }
    return sum;
}

// Line breaks are kept; a string of blanks alone gives an empty one.
std::string TrimSpacesAndTabs(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}
}  // namespace

// Runs the content at the current pointer and moves on. It first descends to a leaf, then tries
// the object as logic, then as a choice, and what is left goes to the evaluation stack or the
// output depending on the mode. NextContent comes last, so a divert met in this step takes effect
// at its end.
void Story::Step() {
    StoryState& s = *state_;
    bool shouldAddToStream = true;
    // Entering containers counts visits only; the call stack stays as it is until the content runs.
    CallStackElement& element = s.callStack().currentElement();
    Pointer pointer = element.currentPointer;
    if (pointer.isNull()) return;

    Object* obj = pointer.Resolve();
    // Goes down through first children until it reaches a leaf, counting each container on the way
    // as entered at its start.
    while (obj && obj->kind == ObjectKind::Container) {
        Container* c = static_cast<Container*>(obj);
        VisitContainer(c, true);
        // An empty container has no first child, so the pointer stays on the container itself and
        // NextContent steps past it.
        if (c->content.empty()) break;
        pointer = Pointer::StartOf(c);
        obj = pointer.Resolve();
    }
    // Has to be written back before the content runs, since commands such as VisitIndex and the
    // shuffle read the container from the current pointer.
    element.currentPointer = pointer;
    if (onContent) onContent(pointer);

    bool isLogicOrFlowControl = PerformLogicAndFlowControl(obj);
    // END, a final DONE or a return to the host cleared the pointer. NextContent must not run
    // then, as it would read through a null container.
    if (s.currentPointer().isNull()) return;
    if (isLogicOrFlowControl) shouldAddToStream = false;

    if (obj && obj->kind == ObjectKind::ChoicePoint) {
        // ProcessChoice pops its values even when the choice is not shown, so a rejected choice
        // leaves no text or condition on the evaluation stack.
        Choice choice;
        if (ProcessChoice(static_cast<ChoicePoint*>(obj), choice)) s.generatedChoices().push_back(std::move(choice));
        obj = nullptr;
        shouldAddToStream = false;
    }
    if (obj && obj->kind == ObjectKind::Container) shouldAddToStream = false;

    if (shouldAddToStream && obj) {
        bool eval = s.inExpressionEvaluation();
        switch (obj->kind) {
        case ObjectKind::Text: {
            auto* t = static_cast<TextObject*>(obj);
            // Text met in expression mode is a value, not output.
            if (eval) {
                s.PushEvaluationStack(Value::String(std::string(t->text)));
            } else {
                OutputItem item;
                item.kind = OutputItem::Kind::Text;
                item.isNewline = t->isNewline();
                item.isInlineWhitespace = t->isInlineWhitespace();
                item.isPlain = t->isPlain();
                // The item only views the characters, which live in the content's text blocks and
                // outlast the output.
                item.text = t->text;
                s.output().Push(std::move(item));
            }
            break;
        }
        case ObjectKind::Value: {
            auto* vo = static_cast<ValueObject*>(obj);
            // A context index of -1 means the variable pointer is not yet bound to a call stack
            // element. It is bound here, while the element that names the variable is current, and
            // on a copy, because the object in the content is run again on later visits.
            if (vo->value.isVariablePointer() && vo->value.contextIndex() == -1) {
                Value v = vo->value;
                v.setContextIndex(s.callStack().ContextForVariableNamed(const_cast<NameTable&>(content_->names).Intern(v.text())));
                if (eval) s.PushEvaluationStack(std::move(v));
            } else if (eval) {
                // Outside expression mode only strings are printed; other values met there have no
                // effect.
                s.PushEvaluationStack(vo->value);
            } else if (vo->value.isString()) {
                s.output().Push(OutputItem::MakeText(vo->value.sharedText()));
            }
            break;
        }
        case ObjectKind::Glue:
            if (!eval) {
                OutputItem g;
                g.kind = OutputItem::Kind::Glue;
                s.output().Push(std::move(g));
            }
            break;
        case ObjectKind::Tag: {
            auto* t = static_cast<Tag*>(obj);
            if (eval) {
                s.PushEvaluationStack(Value::Tag(*t->text));
            } else {
                OutputItem item;
                item.kind = OutputItem::Kind::Tag;
                item.text = *t->text;
                // The view in text points into this shared string, so the item holds a share to
                // keep it alive.
                item.owned = t->text;
                s.output().Push(std::move(item));
            }
            break;
        }
        case ObjectKind::Void:
            if (eval) s.PushEvaluationStack(Value::Void());
            break;
        default: break;
        }
    }

    // Runs for logic as well: it carries out a pending divert, or moves past the object just
    // handled.
    NextContent();

    // The thread is pushed only after the pointer has moved past this command; pushed earlier, it
    // would be made while the pointer still stood on the StartThread itself.
    if (obj && obj->kind == ObjectKind::ControlCommand && static_cast<ControlCommand*>(obj)->command == CommandType::StartThread)
        state_->callStack().PushThread();
}

// Containers that count at their start only are skipped when entered in the middle. Visits and
// turn indices have separate flags, so a container may keep either, both or neither.
void Story::VisitContainer(Container* c, bool atStart) {
    if (!c->countingAtStartOnly() || atStart) {
        if (c->visitsShouldBeCounted()) state_->IncrementVisitCount(c);
        if (c->turnIndexShouldBeCounted()) state_->RecordTurnIndexVisit(c);
    }
}

// Counts the containers that a divert enters, leaving out those the flow was already in. It
// compares the ancestors of the previous pointer with those of the new one, so NextContent has to
// set both before the call.
void Story::VisitChangedContainersDueToDivert() {
    StoryState& s = *state_;
    Pointer previous = s.previousPointer();
    Pointer pointer = s.currentPointer();
    // An index of -1 points at a container as a whole. Step counts that container when it descends
    // into it, so counting it here too would double the visit.
    if (pointer.isNull() || pointer.index == -1) return;
    prevContainers_.clear();
    if (!previous.isNull()) {
        Object* r = previous.Resolve();
        // If the previous pointer stood on a container, that container counts as one the flow was
        // in, along with its ancestors.
        Container* ancestor = r && r->kind == ObjectKind::Container ? static_cast<Container*>(r) : previous.container;
        while (ancestor) {
            prevContainers_.push_back(ancestor);
            ancestor = ancestor->parent;
        }
    }
    Object* child = pointer.Resolve();
    if (!child) return;
    // Leaves may be shared between containers, so a leaf is placed by the pointer, not by its parent.
    bool leaf = child->kind != ObjectKind::Container;
    Container* ancestor = leaf ? pointer.container : static_cast<Container*>(child)->parent;
    bool allChildrenEnteredAtStart = true;
    // Climbs until it meets a container the flow was already in. Containers that count at the
    // start only are passed even then, because jumping back to their first item is a new visit.
    // Going from knot.a to the first item of knot.b counts b and then stops at knot, unless knot
    // counts at its start only.
    while (ancestor && (std::find(prevContainers_.begin(), prevContainers_.end(), ancestor) == prevContainers_.end() || ancestor->countingAtStartOnly())) {
        // For a leaf the pointer's index decides; from the second round on the child is a
        // container and is compared with the parent's first item.
        bool isFirst = leaf ? pointer.index == 0 : (!ancestor->content.empty() && child == ancestor->content[0]);
        leaf = false;
        bool enteringAtStart = !ancestor->content.empty() && isFirst && allChildrenEnteredAtStart;
        // Once one level is entered past its first item, no container further out can be entered
        // at its start.
        if (!enteringAtStart) allChildrenEnteredAtStart = false;
        VisitContainer(ancestor, enteringAtStart);
        child = ancestor;
        ancestor = ancestor->parent;
    }
}

// Moves the current pointer after a step: to a pending divert if there is one, else to the next
// item, else out of the function or thread that has run out. At the end of the last thread the
// pointer stays null and the flow is over.
void Story::NextContent() {
    StoryState& s = *state_;
    CallStackThread& thread = s.callStack().currentThread();
    // Saved before any move, because the visit counting compares the old place with the new one.
    thread.previousPointer = thread.callstack.back().currentPointer;
    if (!s.divertedPointer.isNull()) {
        s.setCurrentPointer(s.divertedPointer);
        // Cleared as soon as it is taken, or the next step would follow the same divert again.
        s.divertedPointer = {};
        VisitChangedContainersDueToDivert();
        if (!s.currentPointer().isNull()) return;
    }
    if (!IncrementContentPointer()) {
        bool didPop = false;
        // A function may end without a return statement and is popped here. Tunnels are not: they
        // need their own return command.
        if (s.callStack().CanPop(PushPopType::Function)) {
            s.PopCallStack();
            // The caller is in the middle of an expression and will pop a result, so a function
            // that returned nothing leaves a Void for it.
            if (s.inExpressionEvaluation()) s.PushEvaluationStack(Value::Void());
            didPop = true;
        } else if (s.callStack().canPopThread()) {
            s.callStack().PopThread();
            didPop = true;
        } else {
            s.TryExitFunctionEvaluationFromGame();
        }
        // The uncovered element still points at the content that made the call or started the
        // thread, so it has to be moved on as well. This repeats if that was the last item there
        // too.
        if (didPop && !s.currentPointer().isNull()) NextContent();
    }
}

// Moves to the next item, climbing out of each container that is finished. From index 2 of a
// container with 3 items at position 4 of its parent, the index becomes 3, which is past the end,
// so the pointer becomes index 5 of the parent. Returns false and leaves a null pointer when
// nothing follows.
bool Story::IncrementContentPointer() {
    CallStackElement& el = state_->callStack().currentElement();
    Pointer p = el.currentPointer;
    // A pointer to a container itself has index -1, so this brings it to the first item.
    p.index++;
    bool ok = true;
    while (size_t(p.index) >= p.container->content.size()) {
        ok = false;
        Container* next = p.container->parent;
        if (!next) break;
        int indexInAncestor = p.container->indexInParent;
        // A container without a position in its parent's content has no next sibling, so the flow
        // ends here and does not run into its neighbours.
        if (indexInAncestor == -1) break;
        p = Pointer{next, indexInAncestor + 1};
        ok = true;
    }
    if (!ok) p = {};
    el.currentPointer = p;
    return ok;
}

// Follows the first invisible default choice, but only when there are no visible choices beside
// it. Returns false without changing anything when the player has something to choose or there is
// no default.
bool Story::TryFollowDefaultInvisibleChoice() {
    StoryState& s = *state_;
    auto& all = s.generatedChoices();
    size_t invisibleCount = 0;
    const Choice* first = nullptr;
    for (auto& c : all)
        if (c.isInvisibleDefault) { if (!first) first = &c; ++invisibleCount; }
    if (invisibleCount == 0 || all.size() > invisibleCount) return false;
    // Taken as copies, because first points into the current flow's choice list and would dangle
    // if that list changed while the path is chosen.
    CallStackThread thread = first->threadAtGeneration;
    std::string target = first->targetPath;
    s.callStack().SetCurrentThread(std::move(thread));
    // If a snapshot may still bring the state back to before this choice, play goes on in a fork,
    // which keeps it apart from the thread stored with the choice.
    if (s.hasSnapshot()) s.callStack().SetCurrentThread(s.callStack().ForkThread());
    ChoosePath(target, false);
    return true;
}

// Pops one piece of choice text and the tags lying beneath it. Tags come off last first;
// ProcessChoice puts them in order once all pieces are popped.
std::string Story::PopChoiceStringAndTags(std::vector<std::string>& tags) {
    Value v = state_->PopEvaluationStack();
    if (!v.isString()) Error("Expected choice text on the evaluation stack");
    auto& es = state_->evaluationStack();
    while (!es.empty() && es.back().isTag()) {
        tags.push_back(es.back().text());
        es.pop_back();
    }
    return v.text();
}

// Fills in the choice and returns true if it should be offered. The pops mirror the order of
// evaluation: the condition lies on top, then the choice-only text, then the start text. Changing
// the order would mix up the texts.
bool Story::ProcessChoice(ChoicePoint* cp, Choice& choice) {
    StoryState& s = *state_;
    bool show = true;
    if (cp->hasCondition()) {
        Value cond = s.PopEvaluationStack();
        if (!IsTruthy(cond)) show = false;
    }
    std::string startText, choiceOnlyText;
    std::vector<std::string> tags;
    if (cp->hasChoiceOnlyContent()) choiceOnlyText = PopChoiceStringAndTags(tags);
    if (cp->hasStartContent()) startText = PopChoiceStringAndTags(tags);
    if (!cp->choiceTarget) Error("Choice target not found: " + std::string(cp->pathOnChoice));
    // Reads the visit count of the target, so the target must be compiled with visit counting, or
    // this ends in a story error.
    if (cp->onceOnly() && VisitCountChecked(cp->choiceTarget) > 0) show = false;
    if (!show) return false;
    choice.targetPath = cp->choiceTarget->PathString();
    choice.sourcePath = PathOf(cp);
    choice.isInvisibleDefault = cp->isInvisibleDefault();
    // The fork keeps the call stack as it is now, temporaries included, so that choosing later
    // resumes in this context.
    choice.threadAtGeneration = s.callStack().ForkThread();
    // Start tags a and b and choice-only tag c were popped as c, b, a; reversing gives a, b, c.
    std::reverse(tags.begin(), tags.end());
    choice.tags = std::move(tags);
    // Trimmed after joining, so a space between the two parts is kept while those at the ends go.
    choice.text = TrimSpacesAndTabs(startText + choiceOnlyText);
    return true;
}

// A divert target is an error and not true, as it nearly always means that an arrow was written by
// mistake. Void, Null and tags count as false.
bool Story::IsTruthy(const Value& v) {
    if (v.isDivertTarget())
        Error("Shouldn't use a divert target (to " + v.text() +
              ") as a conditional value. Did you intend a function call 'likeThis()' or a read count check 'likeThis'? (no arrows)");
    if (v.isVoid() || v.isNull() || v.isTag()) return false;
    return v.IsTruthy();
}

int Story::VisitCountChecked(Container* c) {
    // Counts are kept only for containers with this flag. Without the check, the answer would be a
    // 0 that looks like a container never visited.
    if (!c->visitsShouldBeCounted()) {
        Error("Read count for target (" + std::string(c->name) + " - on null) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    }
    return state_->VisitCountForContainer(c);
}

// Needs the turn index flag, which is separate from the flag for visit counts.
int Story::TurnsSinceChecked(Container* c) {
    if (!c->turnIndexShouldBeCounted())
        Error("TURNS_SINCE() for target (" + std::string(c->name) + " - on null) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    return state_->TurnsSinceForContainer(c);
}

// An empty path gives a null pointer. A path found only in part still works but leaves a warning;
// one not found at all is a story error.
Pointer Story::PointerAtPath(const std::string& path) {
    if (path.empty()) return {};
    bool approximate = false, found = false;
    Pointer p = content_->PointerAtPath(path, approximate, found);
    if (!found) Error("Failed to find content at path '" + path + "', and no approximation of it was possible.");
    if (approximate) Warning("Failed to find content at path '" + path + "', so it was approximated to: '" + (p.container ? p.container->PathString() : std::string()) + "'.");
    return p;
}

// Takes exact matches only, unlike PointerAtPath, and returns null otherwise. Misses are cached as
// null too, which holds because the content tree does not change during play.
Container* Story::ContainerAtPath(const std::string& path) {
    auto it = containerCache_.find(path);
    if (it != containerCache_.end()) return it->second;
    ParsedPath p = ParsePath(path);
    SearchResult r = ContentAtPath(content_->root, p);
    Container* c = r.approximate ? nullptr : r.container();
    containerCache_.emplace(path, c);
    return c;
}

// Returns true when the object was logic and must not reach the output. Text, values, glue, tags
// and choice points return false and are left to Step. Diverts only set divertedPointer; the move
// itself happens in NextContent.
bool Story::PerformLogicAndFlowControl(Object* obj) {
    if (!obj) return false;
    StoryState& s = *state_;
    switch (obj->kind) {
    case ObjectKind::Divert: {
        auto* d = static_cast<Divert*>(obj);
        if (d->isConditional) {
            // The condition is popped whether or not the divert is taken; if it is false, play
            // goes on with the next item.
            Value cond = s.PopEvaluationStack();
            if (!IsTruthy(cond)) return true;
        }
        if (d->hasVariableTarget) {
            // Looked up before the push below, while the element that may hold the target in a
            // temporary is still current.
            Value contents = s.variablesState().GetVariableWithName(d->variableName);
            if (contents.isNull()) {
                Error("Tried to divert using a target from a variable that could not be found (" + std::string(d->target) + ")");
            } else if (!contents.isDivertTarget()) {
                std::string msg = "Tried to divert to a target from a variable, but the variable (" + std::string(d->target) + ") didn't contain a divert target, it ";
                if (contents.isInt() && contents.number() == 0) msg += "was empty/null (the value 0).";
                else msg += "contained '" + contents.ToString() + "'.";
                Error(msg);
            }
            s.divertedPointer = PointerAtPath(contents.text());
        } else if (d->isExternal) {
            // Returns early because the external call either pushes its own result or sets up its
            // own divert to a fallback.
            CallExternalFunction(std::string(d->target), d->externalArgs);
            return true;
        } else {
            s.divertedPointer = d->targetPointer;
        }
        // The caller's element keeps pointing at this divert, and NextContent puts the target into
        // the new one. The output length is stored with the element as the place where its output
        // begins.
        if (d->pushesToStack) s.callStack().Push(d->stackPushType, 0, int(s.output().items().size()));
        if (s.divertedPointer.isNull() && !d->isExternal) Error("Divert target doesn't exist: " + std::string(d->target));
        return true;
    }
    case ObjectKind::ControlCommand:
        return PerformControlCommand(static_cast<ControlCommand*>(obj)->command);
    case ObjectKind::VariableAssignment: {
        // The value is popped even when it is assigned to a temporary, so an assignment leaves the
        // stack as it was before its expression.
        Value v = s.PopEvaluationStack();
        s.variablesState().Assign(*static_cast<VariableAssignment*>(obj), std::move(v));
        return true;
    }
    case ObjectKind::VariableReference: {
        auto* r = static_cast<VariableReference*>(obj);
        // A reference with a path reads a visit count; otherwise it names a variable.
        if (!r->pathForCount.empty()) {
            if (!r->containerForCount) Error("Container for read count not found: " + std::string(r->pathForCount));
            s.PushEvaluationStack(Value::Int(VisitCountChecked(r->containerForCount)));
        } else {
            Value v = s.variablesState().GetVariableWithName(r->name);
            if (v.isNull()) {
                Warning("Variable not found: '" + content_->names.Name(r->name) +
                        "'. Using default value of 0 (false). This can happen with temporary variables if the declaration hasn't yet been hit. Globals are always given a default value on load if a value doesn't exist in the save state.");
                // A missing variable reads as 0 with a warning, so the story goes on.
                v = Value::Int(0);
            }
            s.PushEvaluationStack(std::move(v));
        }
        return true;
    }
    case ObjectKind::NativeFunctionCall: {
        auto* f = static_cast<NativeFunctionCall*>(obj);
        auto& es = s.evaluationStack();
        size_t n = size_t(f->numberOfParameters);
        if (es.size() < n) Error("trying to pop too many objects");
        // The operator reads its arguments in place, in the order they were pushed. With 7 and 2
        // on top and two parameters, the pointer stands at 7. The result has to be complete before
        // the arguments are removed; it then takes their place.
        Value result = CallNative(f->op, es.data() + (es.size() - n), int(n), content_->lists);
        es.resize(es.size() - n);
        es.push_back(std::move(result));
        return true;
    }
    default:
        return false;
    }
}

bool Story::PerformControlCommand(CommandType cmd) {
    StoryState& s = *state_;
    switch (cmd) {
    case CommandType::EvalStart: s.setInExpressionEvaluation(true); break;
    case CommandType::EvalEnd: s.setInExpressionEvaluation(false); break;
    case CommandType::EvalOutput:
        // An empty stack prints nothing and is no error.
        if (!s.evaluationStack().empty()) {
            Value out = s.PopEvaluationStack();
            // The Void of a function without a return value leaves no trace in the text.
            if (out.isVoid()) break;
            // A string value's text is shared, not copied.
            s.output().Push(OutputItem::MakeText(out.isString() ? out.sharedText() : std::make_shared<const std::string>(out.ToString())));
        }
        break;
    case CommandType::NoOp: break;
    case CommandType::Duplicate: s.PushEvaluationStack(s.PeekEvaluationStack()); break;
    case CommandType::PopEvaluatedValue: s.PopEvaluationStack(); break;
    case CommandType::PopFunction:
    case CommandType::PopTunnel: {
        PushPopType popType = cmd == CommandType::PopFunction ? PushPopType::Function : PushPopType::Tunnel;
        // Stays Null unless the tunnel return names a place to go on to.
        Value overrideTarget;
        if (popType == PushPopType::Tunnel) {
            // A tunnel return always has a value on the stack, a divert target or something else,
            // and it has to be popped in both cases to keep the stack even.
            Value popped = s.PopEvaluationStack();
            if (popped.isDivertTarget()) overrideTarget = std::move(popped);
        }
        // Checked before the type of the element, since an element made for a host call matches
        // neither kind of return. The pointer is null afterwards, so Step stops there.
        if (s.TryExitFunctionEvaluationFromGame()) break;
        if (s.callStack().currentElement().type != popType || !s.callStack().canPop()) {
            auto name = [](PushPopType t) {
                return t == PushPopType::Function ? std::string("function return statement (~ return)")
                       : t == PushPopType::Tunnel ? std::string("tunnel onwards statement (->->)") : std::string("undefined");
            };
            std::string expected = name(s.callStack().currentElement().type);
            if (!s.callStack().canPop()) expected = "end of flow (-> END or choice)";
            Error("Found " + name(popType) + ", when expected " + expected);
        }
        // The caller's pointer is still at the call, and NextContent moves it on, or follows the
        // override set on the next line instead.
        s.PopCallStack();
        if (!overrideTarget.isNull()) s.divertedPointer = PointerAtPath(overrideTarget.text());
        break;
    }
    case CommandType::BeginString: {
        OutputItem b;
        b.kind = OutputItem::Kind::BeginString;
        s.output().Push(std::move(b));
        // Leaving expression mode sends the text that follows to the output, where EndString
        // collects it back to the marker.
        s.setInExpressionEvaluation(false);
        break;
    }
    case CommandType::BeginTag: {
        OutputItem b;
        b.kind = OutputItem::Kind::BeginTag;
        s.output().Push(std::move(b));
        break;
    }
    case CommandType::EndTag: {
        // Inside a string, which is how choice text is built, the tag becomes a value on the
        // evaluation stack for PopChoiceStringAndTags. Elsewhere an end marker goes to the output.
        if (s.output().InStringEvaluation()) {
            auto& os = s.output().items();
            // The tag's text runs from its start marker to the end of the stream.
            size_t first = os.size();
            while (first > 0) {
                const OutputItem& o = os[first - 1];
                // Any other marker between the tag's start and end means the two are wrongly
                // nested, so the text cannot be told apart.
                if (o.isControl()) {
                    if (o.kind == OutputItem::Kind::BeginTag) break;
                    Error("Unexpected ControlCommand while extracting tag from choice");
                }
                --first;
            }
            std::string sb;
            for (size_t i = first; i < os.size(); ++i)
                if (os[i].isText()) sb += os[i].text;
            // Removes the text and its start marker. With 5 items and the marker at index 2, first
            // is 3 and 5 - 3 + 1 = 3 items go. The text was joined before this, as the items are
            // gone afterwards.
            s.output().Pop(os.size() - first + (first > 0 ? 1 : 0));
            s.PushEvaluationStack(Value::Tag(OutputStream::CleanWhitespace(sb)));
        } else {
            OutputItem e;
            e.kind = OutputItem::Kind::EndTag;
            s.output().Push(std::move(e));
        }
        break;
    }
    case CommandType::EndString: {
        auto& os = s.output().items();
        // The string runs from its start marker to the end of the stream; tags in it stay in the output.
        size_t first = os.size();
        while (first > 0 && os[first - 1].kind != OutputItem::Kind::BeginString) --first;
        // Tags are set aside because the Pop below removes everything back to the marker, and they
        // belong to the line, not to the string.
        std::vector<OutputItem> retained;
        std::string sb;
        for (size_t i = os.size(); i-- > first;)
            if (os[i].kind == OutputItem::Kind::Tag) retained.push_back(os[i]);
        for (size_t i = first; i < os.size(); ++i)
            if (os[i].isText()) sb += os[i].text;
        // With BeginString at index 1 of 5 items, first is 2 and 4 items go, the marker included.
        s.output().Pop(os.size() - first + (first > 0 ? 1 : 0));
        for (auto& t : retained) s.output().Push(t);
        // Undoes the switch made by BeginString, so that the surrounding expression can go on with
        // the new string on its stack.
        s.setInExpressionEvaluation(true);
        s.PushEvaluationStack(Value::String(std::move(sb)));
        break;
    }
    case CommandType::ChoiceCount: s.PushEvaluationStack(Value::Int(double(s.generatedChoices().size()))); break;
    // The turn index starts at -1, so this gives 0 before the first turn is counted.
    case CommandType::Turns: s.PushEvaluationStack(Value::Int(s.currentTurnIndex_ + 1)); break;
    case CommandType::TurnsSince:
    case CommandType::ReadCount: {
        Value target = s.PopEvaluationStack();
        if (!target.isDivertTarget()) {
            std::string extra = target.isInt() ? ". Did you accidentally pass a read count ('knot_name') instead of a target ('-> knot_name')?" : "";
            Error("TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), but saw " + target.ToString() + extra);
        }
        Container* c = ContainerAtPath(target.text());
        int count;
        if (c) {
            count = cmd == CommandType::TurnsSince ? TurnsSinceChecked(c) : VisitCountChecked(c);
        } else {
            // An unknown target answers like one never visited: -1 turns since, or a read count of
            // 0.
            count = cmd == CommandType::TurnsSince ? -1 : 0;
            Warning(std::string("Failed to find container for ") + (cmd == CommandType::TurnsSince ? "TURNS_SINCE" : "READ_COUNT") + " lookup at " + target.text());
        }
        s.PushEvaluationStack(Value::Int(count));
        break;
    }
    case CommandType::Random: {
        // Maximum first, as the arguments were pushed in reading order.
        Value maxV = s.PopEvaluationStack();
        Value minV = s.PopEvaluationStack();
        if (!minV.isInt()) Error("Invalid value for minimum parameter of RANDOM(min, max)");
        if (!maxV.isInt()) Error("Invalid value for maximum parameter of RANDOM(min, max)");
        // Both ends are included: RANDOM(1, 6) has a range of 6, and equal bounds have a range of
        // 1.
        double range = maxV.number() - minV.number() + 1;
        if (!(range <= 9007199254740991.0)) Error("RANDOM was called with a range that exceeds the size that ink numbers can use.");
        // Only a minimum above the maximum gets here. It must be refused before the remainder
        // below, which would divide by zero for a range of 0.
        if (range <= 0)
            Error("RANDOM was called with minimum as " + minV.ToString() + " and maximum as " + maxV.ToString() + ". The maximum must be larger");
        // A fresh generator is made for each draw from the two saved numbers, so a loaded game
        // continues with the same sequence. With seed 1, previousRandom 0 and RANDOM(1, 6), next
        // is 48271, its remainder by 6 is 1, and the result is 2.
        Prng rng((long long)s.storySeed + s.previousRandom);
        long long next = rng.Next();
        double chosen = double(next % (long long)range) + minV.number();
        s.PushEvaluationStack(Value::Int(chosen));
        // The raw number is stored, not the result in range. It is below 2147483647 and fits an
        // int.
        s.previousRandom = int(next);
        break;
    }
    case CommandType::SeedRandom: {
        Value seed = s.PopEvaluationStack();
        if (!seed.isInt()) Error("Invalid value passed to SEED_RANDOM");
        s.storySeed = int(seed.number());
        // Cleared so that the same seed gives the same sequence whatever was drawn before.
        s.previousRandom = 0;
        // The command is used as an expression, so it has to leave a value to be popped.
        s.PushEvaluationStack(Value::Void());
        break;
    }
    case CommandType::VisitIndex:
        // The visit in progress is already counted, so the first one gives index 0.
        s.PushEvaluationStack(Value::Int(VisitCountChecked(s.currentPointer().container) - 1));
        break;
    case CommandType::SequenceShuffleIndex:
        s.PushEvaluationStack(Value::Int(NextSequenceShuffleIndex()));
        break;
    // Nothing to do yet: Step pushes the thread once the pointer has moved on.
    case CommandType::StartThread: break;
    case CommandType::Done:
        // Ends only the current thread when there is another beneath it; NextContent then moves
        // that one on. In the last thread, DONE ends the flow in good order.
        if (s.callStack().canPopThread()) {
            s.callStack().PopThread();
        } else {
            s.didSafeExit = true;
            s.setCurrentPointer({});
        }
        break;
    // Unlike DONE, END drops the whole call stack and the choices gathered so far.
    case CommandType::End: s.ForceEnd(); break;
    case CommandType::ListFromInt: {
        Value intV = s.PopEvaluationStack();
        Value nameV = s.PopEvaluationStack();
        if (!intV.isInt()) Error("Passed non-integer when creating a list element from a numerical value.");
        const ListDefinition* def = content_->lists.Find(nameV.text());
        if (!def) Error("Failed to find LIST called " + nameV.text());
        InkList l;
        // The item must equal the full number, since the lookup takes it as an int. Without a
        // match the result is an empty list, not an error.
        if (auto* item = def->ItemWithValue(intV.asInt()); item && double(item->second) == intV.number())
            l.items.push_back({def->name, item->first, item->second});
        s.PushEvaluationStack(Value::List(std::move(l)));
        break;
    }
    case CommandType::ListRange: {
        Value maxV = s.PopEvaluationStack();
        Value minV = s.PopEvaluationStack();
        Value target = s.PopEvaluationStack();
        if (!target.isList() || minV.isNull() || maxV.isNull()) Error("Expected list, minimum and maximum for LIST_RANGE");
        // A bound may be a number or a list. A list gives its lowest item's value for the minimum
        // and its highest for the maximum; an empty list or another type leaves that side open,
        // from 0 or up to the largest ink number.
        auto bound = [](const Value& v, bool isMin) {
            if (v.isInt()) return v.number();
            if (v.isList() && v.list().Count() > 0) return double(isMin ? v.list().MinItem()->value : v.list().MaxItem()->value);
            return isMin ? 0.0 : 9007199254740991.0;
        };
        s.PushEvaluationStack(Value::List(target.list().SubRange(bound(minV, true), bound(maxV, false))));
        break;
    }
    case CommandType::ListRandom: {
        Value listV = s.PopEvaluationStack();
        if (!listV.isList()) Error("Expected list for LIST_RANDOM");
        const InkList& list = listV.list();
        InkList result;
        // An empty list gives an empty result and draws no number, so the random sequence does not
        // move on.
        if (list.Count() > 0) {
            Prng rng((long long)s.storySeed + s.previousRandom);
            long long next = rng.Next();
            // Draws from the same sequence as RANDOM. With 3 items and 48271 drawn, the remainder
            // is 1 and the second item is picked.
            const InkListItem& item = list.items[size_t(next % (long long)list.Count())];
            // The name of the origin is kept with the result along with the item itself.
            result.initialOriginNames.push_back(item.originName);
            result.items.push_back(item);
            s.previousRandom = int(next);
        }
        s.PushEvaluationStack(Value::List(std::move(result)));
        break;
    }
    default:
        Error("unhandled ControlCommand: " + std::string(CommandName(cmd)));
    }
    return true;
}

// Gives the element to show on this visit of a shuffle without storing the order: the seed comes
// from the container's path, the round and the story seed, so each visit of a round rebuilds the
// same order and reads one place further along it.
int Story::NextSequenceShuffleIndex() {
    StoryState& s = *state_;
    Value numElementsV = s.PopEvaluationStack();
    if (!numElementsV.isInt()) Error("expected number of elements in sequence for shuffle index");
    Container* seq = s.currentPointer().container;
    // Each element of a shuffle is a container of its own, so a count beyond the story's containers
    // comes from a damaged story; the shuffle's memory and time grow with the count.
    const double count = numElementsV.number();
    // Zero has to be refused here, as the count is a divisor below.
    if (count <= 0) Error("expected a positive number of elements in sequence for shuffle index");
    if (count > double(content_->containers.size()))
        Error("a shuffle of " + numElementsV.ToString() + " elements, more than the story's " + std::to_string(content_->containers.size()) +
              " containers: the story is damaged");
    long long numElements = (long long)count;
    Value seqCountV = s.PopEvaluationStack();
    if (!seqCountV.isInt()) Error("expected sequence count for shuffle index");
    // Checked before the conversion, because turning a double beyond the range of long long into
    // one is undefined. NaN fails this comparison too.
    if (!(std::fabs(seqCountV.number()) < 9007199254740992.0)) Error("expected a sequence count within the range of ink numbers");
    long long seqCount = (long long)seqCountV.number();
    // With 3 elements and a sequence count of 7, the loop index is 2 and the iteration index 1:
    // the second pick of the third round.
    long long loopIndex = seqCount / numElements;
    long long iterationIndex = seqCount % numElements;
    // The path sum gives different shuffles their own order, and the loop index changes the seed
    // from one round to the next.
    long long randomSeed = Utf16CodeUnitSum(seq->PathString()) + loopIndex + s.storySeed;
    Prng rng(randomSeed);
    std::vector<int> unpicked;
    unpicked.reserve(size_t(numElements));
    for (long long i = 0; i < numElements; ++i) unpicked.push_back(int(i));
    // Repeats the picks of the earlier visits in this round and returns the one for this visit.
    // Picked elements are removed, so none comes twice within a round.
    for (long long i = 0; i <= iterationIndex; ++i) {
        long long chosen = rng.Next() % (long long)unpicked.size();
        int chosenIndex = unpicked[size_t(chosen)];
        unpicked.erase(unpicked.begin() + long(chosen));
        if (i == iterationIndex) return chosenIndex;
    }
    Error("Should never reach here");
}

// Calls the host's function with the top values of the evaluation stack and pushes its result, or
// enters the ink function of the same name as a fallback. The checks on looking ahead come before
// anything is popped or pushed.
void Story::CallExternalFunction(const std::string& name, int numberOfArguments) {
    StoryState& s = *state_;
    auto it = externals_.find(name);
    bool found = it != externals_.end();
    if (found && !it->second.lookaheadSafe && s.output().InStringEvaluation())
        Error("External function " + name +
              " could not be called because 1) it wasn't marked as lookaheadSafe when BindExternalFunction was called and 2) the story is in the middle of string generation, either because choice text is being generated, or because you have ink like \"hello {func()}\". You can work around this by generating the result of your function into a temporary variable before the string or choice gets generated: ~ temp x = " +
              name + "()");
    if (found && !it->second.lookaheadSafe && s.hasSnapshot()) {
        // The host's function may have effects that cannot be undone, so it is not called while a
        // snapshot is held. Its arguments stay on the stack and no result is pushed, which leaves
        // a state that is only fit to be rolled back.
        sawLookaheadUnsafeFunctionAfterNewline_ = true;
        return;
    }
    if (!found) {
        if (allowExternalFunctionFallbacks) {
            Container* fallback = content_->KnotContainerWithName(name);
            if (!fallback) Error("Trying to call EXTERNAL function '" + name + "' which has not been bound, and fallback ink function could not be found.");
            // The arguments stay on the evaluation stack, where the ink function takes them as its
            // parameters. As with a function divert, NextContent follows the pointer set here.
            s.callStack().Push(PushPopType::Function, 0, int(s.output().items().size()));
            s.divertedPointer = Pointer::StartOf(fallback);
            return;
        }
        Error("Trying to call EXTERNAL function '" + name + "' which has not been bound (and ink fallbacks disabled).");
    }
    auto& es = s.evaluationStack();
    if (es.size() < size_t(numberOfArguments)) Error("trying to pop too many objects");
    // Copied in the order they were pushed, so args[0] is the first argument in the ink call. They
    // leave the stack before the function runs.
    std::vector<Value> args(es.end() - numberOfArguments, es.end());
    es.resize(es.size() - size_t(numberOfArguments));
    Value result = it->second.fn(args);
    // A result is pushed in each case, because the calling expression expects one; a host function
    // that returns nothing counts as Void.
    if (result.isNull() || result.isVoid()) s.PushEvaluationStack(Value::Void());
    else s.PushEvaluationStack(std::move(result));
}

}  // namespace Ink
