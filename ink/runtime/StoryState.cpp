#include "ink/runtime/StoryState.h"

#include <algorithm>
#include <cmath>

#include "ink/runtime/Json.h"
#include "ink/runtime/JsonSerialisation.h"
#include "ink/runtime/Path.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/Version.h"

namespace Ink {

StoryState::StoryState(const StoryContent& content)
    : content_(&content), variables_(const_cast<NameTable&>(content.names), content.lists) {
    auto f = std::make_unique<Flow>();
    f->name = kDefaultFlowName;
    f->callStack = CallStack(content.root);
    flows_.push_back(std::move(f));
    SelectFlow(0);
    variables_.SetCallStack(&callStack());
    visitCounts_.assign(content.containers.size(), 0);
    turnIndices_.assign(content.containers.size(), INT_MIN);
    GoToStart();
}

void StoryState::GoToStart() { setCurrentPointer(Pointer::StartOf(content_->root)); }

std::vector<std::string> StoryState::aliveFlowNames() const {
    std::vector<std::string> r;
    if (namedFlows_)
        for (auto& f : flows_) if (f->name != kDefaultFlowName) r.push_back(f->name);
    return r;
}

int StoryState::VisitCountAtPathString(std::string_view path) const {
    ParsedPath p = ParsePath(path);
    SearchResult r = ContentAtPath(content_->root, p);
    Container* c = r.approximate ? nullptr : r.container();
    if (!c) throw UsageError("Content at path not found: " + std::string(path));
    return visitCounts_[size_t(c->id)];
}

void StoryState::IncrementVisitCount(const Container* c) {
    if (snapshotActive_) visitUndo_.emplace_back(c->id, visitCounts_[size_t(c->id)]);
    ++visitCounts_[size_t(c->id)];
}

void StoryState::RecordTurnIndexVisit(const Container* c) {
    if (snapshotActive_) turnUndo_.emplace_back(c->id, turnIndices_[size_t(c->id)]);
    turnIndices_[size_t(c->id)] = currentTurnIndex;
}

int StoryState::TurnsSinceForContainer(const Container* c) const {
    int t = turnIndices_[size_t(c->id)];
    return t == INT_MIN ? -1 : currentTurnIndex - t;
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

void StoryState::ResetOutput() {
    OutputRemovedFrom(0);
    outputStream().clear();
    OutputStreamReplaced();
}

bool StoryState::TrySplittingHeadTailWhitespace(const OutputItem& item, std::vector<OutputItem>& out) {
    std::string_view str = item.text;
    int headFirst = -1, headLast = -1;
    for (size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        if (c == '\n') { if (headFirst == -1) headFirst = int(i); headLast = int(i); }
        else if (c == ' ' || c == '\t') continue;
        else break;
    }
    int tailLast = -1, tailFirst = -1;
    for (size_t k = str.size(); k-- > 0;) {
        char c = str[k];
        if (c == '\n') { if (tailLast == -1) tailLast = int(k); tailFirst = int(k); }
        else if (c == ' ' || c == '\t') continue;
        else break;
    }
    if (headFirst == -1 && tailLast == -1) return false;
    // The parts view the item's own characters (arena or shared), so splitting allocates nothing.
    auto make = [&item](std::string_view s) {
        OutputItem o;
        o.kind = OutputItem::Kind::Text;
        o.isNewline = s == "\n";
        o.isInlineWhitespace = s.find_first_not_of(" \t") == std::string_view::npos;
        o.text = o.isNewline ? std::string_view("\n") : s;
        if (!o.isNewline) o.owned = item.owned;
        return o;
    };
    out.clear();
    int innerStart = 0, innerEnd = int(str.size());
    if (headFirst != -1) {
        if (headFirst > 0) out.push_back(make(str.substr(0, size_t(headFirst))));
        out.push_back(make("\n"));
        innerStart = headLast + 1;
    }
    if (tailLast != -1) innerEnd = tailFirst;
    if (innerEnd > innerStart) out.push_back(make(str.substr(size_t(innerStart), size_t(innerEnd - innerStart))));
    if (tailLast != -1 && tailFirst > headLast) {
        out.push_back(make("\n"));
        if (tailLast < int(str.size()) - 1) out.push_back(make(str.substr(size_t(tailLast + 1))));
    }
    return true;
}

void StoryState::PushToOutputStream(OutputItem item) {
    // Plain text has no line break to split off.
    if (item.isText() && !item.isNewline && !item.isPlain && item.text.size() > 1) {
        std::vector<OutputItem>& parts = splitScratch_;
        if (TrySplittingHeadTailWhitespace(item, parts)) {
            for (auto& p : parts) PushToOutputStreamIndividual(std::move(p));
            parts.clear();
            return;
        }
    }
    PushToOutputStreamIndividual(std::move(item));
}

void StoryState::PushToOutputStreamIndividual(OutputItem&& item) {
    auto& os = outputStream();
    bool include = true;
    if (item.kind == OutputItem::Kind::Glue) {
        TrimNewlinesFromOutputStream();
    } else if (item.isText()) {
        int functionTrimIndex = -1;
        CallStackElement& cur = callStack().currentElement();
        if (cur.type == PushPopType::Function) functionTrimIndex = cur.functionStartInOutputStream;
        int glueTrimIndex = -1;
        bool sawMarker = false;
        for (int i = int(os.size()) - 1; i >= int(markerFreeBelow_); --i) {
            const OutputItem& o = os[size_t(i)];
            if (o.kind == OutputItem::Kind::Glue) { glueTrimIndex = i; sawMarker = true; break; }
            if (o.kind == OutputItem::Kind::BeginString) {
                if (i >= functionTrimIndex) functionTrimIndex = -1;
                sawMarker = true;
                break;
            }
        }
        if (!sawMarker) markerFreeBelow_ = os.size();
        int trimIndex;
        if (glueTrimIndex != -1 && functionTrimIndex != -1) trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        else if (glueTrimIndex != -1) trimIndex = glueTrimIndex;
        else trimIndex = functionTrimIndex;
        if (trimIndex != -1) {
            if (item.isNewline) {
                include = false;
            } else if (item.isNonWhitespace()) {
                if (glueTrimIndex > -1) RemoveExistingGlue();
                if (functionTrimIndex > -1) {
                    auto& els = callStack().elements();
                    for (size_t i = els.size(); i-- > 0;) {
                        if (els[i].type == PushPopType::Function) els[i].functionStartInOutputStream = -1;
                        else break;
                    }
                }
            }
        } else if (item.isNewline) {
            if (OutputStreamEndsInNewline() || !OutputStreamContainsContent()) include = false;
        }
    }
    if (include) {
        bool beginsString = item.kind == OutputItem::Kind::BeginString;
        // Whether the stream ends in a line break follows from the new item, or is unchanged by it.
        int endsInNewline;
        if (item.isControl()) endsInNewline = 0;
        else if (item.isText() && item.isNewline) endsInNewline = 1;
        else if (item.isText() && item.isNonWhitespace()) endsInNewline = 0;
        else endsInNewline = OutputStreamEndsInNewline() ? 1 : 0;
        os.push_back(std::move(item));
        OutputStreamDirty();
        endsInNewlineCache_ = endsInNewline;
        if (beginsString) inStringCache_ = 1;
    }
}

void StoryState::TrimNewlinesFromOutputStream() {
    auto& os = outputStream();
    int removeFrom = -1;
    for (int i = int(os.size()) - 1; i >= 0; --i) {
        const OutputItem& o = os[size_t(i)];
        if (o.isControl() || (o.isText() && o.isNonWhitespace())) break;
        if (o.isText() && o.isNewline) removeFrom = i;
    }
    if (removeFrom >= 0) {
        OutputRemovedFrom(size_t(removeFrom));
        size_t w = size_t(removeFrom);
        for (size_t i = size_t(removeFrom); i < os.size(); ++i)
            if (!os[i].isText()) os[w++] = std::move(os[i]);
        os.resize(w);
    }
    OutputStreamDirty();
}

void StoryState::RemoveExistingGlue() {
    auto& os = outputStream();
    for (int i = int(os.size()) - 1; i >= 0; --i) {
        if (os[size_t(i)].kind == OutputItem::Kind::Glue) {
            OutputRemovedFrom(size_t(i));
            os.erase(os.begin() + i);
        }
        else if (os[size_t(i)].isControl()) break;
    }
    OutputStreamDirty();
}

void StoryState::PopFromOutputStream(size_t count) {
    auto& os = outputStream();
    size_t keep = os.size() - std::min(count, os.size());
    OutputRemovedFrom(keep);
    os.resize(keep);
    OutputStreamReplaced();
}

bool StoryState::ComputeEndsInNewline() const {
    auto& os = flow().outputStream;
    for (size_t i = os.size(); i-- > 0;) {
        const OutputItem& o = os[i];
        if (o.isControl()) break;
        if (o.isText()) {
            if (o.isNewline) return true;
            if (o.isNonWhitespace()) break;
        }
    }
    return false;
}

bool StoryState::OutputStreamContainsContent() const {
    for (auto& o : flow().outputStream) if (o.isText()) return true;
    return false;
}

bool StoryState::ComputeInStringEvaluation() const {
    auto& os = flow().outputStream;
    for (size_t i = os.size(); i-- > 0;)
        if (os[i].kind == OutputItem::Kind::BeginString) return true;
    return false;
}

void StoryState::TrimWhitespaceFromFunctionEnd() {
    int start = callStack().currentElement().functionStartInOutputStream;
    if (start == -1) start = 0;
    auto& os = outputStream();
    for (int i = int(os.size()) - 1; i >= start && i >= 0; --i) {
        OutputItem& o = os[size_t(i)];
        if (!o.isText()) continue;
        if (o.isNewline || o.isInlineWhitespace) {
            OutputRemovedFrom(size_t(i));
            os.erase(os.begin() + i);
            OutputStreamDirty();
        } else {
            break;
        }
    }
}

void StoryState::PopCallStack(bool onlyIfType, PushPopType type) {
    if (callStack().currentElement().type == PushPopType::Function) TrimWhitespaceFromFunctionEnd();
    if (onlyIfType && !callStack().CanPop(type)) throw std::logic_error("Mismatched push/pop in Callstack");
    callStack().Pop();
}

namespace {
// Collapses runs of spaces and tabs to one space and drops them at line starts and ends. Text may
// come in pieces: the state carries over from one piece to the next.
class WhitespaceCleaner {
public:
    explicit WhitespaceCleaner(std::string& out) : out_(out) { out_.clear(); }

    void Append(std::string_view str) {
        const char* d = str.data();
        size_t n = str.size();
        size_t i = 0;
        while (i < n) {
            // A run of visible characters is copied in one piece.
            size_t runStart = i;
            while (i < n && !IsWhitespace(d[i])) ++i;
            if (i > runStart) {
                if (pendingSpace_ && !atLineStart_) out_.push_back(' ');
                out_.append(d + runStart, i - runStart);
                atLineStart_ = pendingSpace_ = false;
            }
            if (i >= n) break;
            if (d[i] == '\n') {
                out_.push_back('\n');
                atLineStart_ = true;
                pendingSpace_ = false;
            } else {
                pendingSpace_ = true;
            }
            ++i;
        }
    }
    // Plain text (see IsPlainText) needs no scanning.
    void AppendPlain(std::string_view str) {
        if (pendingSpace_ && !atLineStart_) out_.push_back(' ');
        bool trailingSpace = str.back() == ' ';
        out_.append(str.data(), str.size() - (trailingSpace ? 1 : 0));
        atLineStart_ = false;
        pendingSpace_ = trailingSpace;
    }
    void AppendNewline() {
        out_.push_back('\n');
        atLineStart_ = true;
        pendingSpace_ = false;
    }
    // Spaces and tabs only: at most one space, written when visible text follows on the line.
    void AppendInlineWhitespace(std::string_view str) { if (!str.empty()) pendingSpace_ = true; }

private:
    static bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    std::string& out_;
    bool atLineStart_ = true;
    bool pendingSpace_ = false;
};
}  // namespace

std::string StoryState::CleanOutputWhitespace(std::string_view str) {
    std::string sb;
    sb.reserve(str.size());
    WhitespaceCleaner(sb).Append(str);
    return sb;
}

const std::string& StoryState::currentText() {
    if (textDirty_) {
        WhitespaceCleaner clean(text_);
        bool inTag = false;
        for (auto& o : outputStream()) {
            if (!inTag && o.isText()) {
                if (o.isNewline) clean.AppendNewline();
                else if (o.isInlineWhitespace) clean.AppendInlineWhitespace(o.text);
                else if (o.isPlain) clean.AppendPlain(o.text);
                else clean.Append(o.text);
            }
            else if (o.kind == OutputItem::Kind::BeginTag) inTag = true;
            else if (o.kind == OutputItem::Kind::EndTag) inTag = false;
        }
        textDirty_ = false;
    }
    return text_;
}

size_t StoryState::currentTagCount() {
    if (!tagsDirty_) return tags_.size();
    if (tagCountCache_ >= 0) return size_t(tagCountCache_);
    size_t count = 0;
    bool inTag = false;
    bool pending = false;
    for (auto& o : outputStream()) {
        if (o.kind == OutputItem::Kind::BeginTag) {
            if (inTag && pending) { ++count; pending = false; }
            inTag = true;
        } else if (o.kind == OutputItem::Kind::EndTag) {
            if (pending) { ++count; pending = false; }
            inTag = false;
        } else if (o.isControl()) {
        } else if (inTag) {
            if (o.isText() && !o.text.empty()) pending = true;
        } else if (o.kind == OutputItem::Kind::Tag && !o.text.empty()) {
            ++count;
        }
    }
    tagCountCache_ = long(count + (pending ? 1 : 0));
    return size_t(tagCountCache_);
}

const std::vector<std::string>& StoryState::currentTags() {
    if (tagsDirty_) {
        // Rebuilt in place: the tag strings keep their storage from line to line.
        size_t n = 0;
        auto slot = [&]() -> std::string& {
            if (n == tags_.size()) tags_.emplace_back();
            return tags_[n++];
        };
        bool inTag = false;
        std::string& sb = tagScratch_;
        sb.clear();
        for (auto& o : outputStream()) {
            if (o.kind == OutputItem::Kind::BeginTag) {
                if (inTag && !sb.empty()) { WhitespaceCleaner(slot()).Append(sb); sb.clear(); }
                inTag = true;
            } else if (o.kind == OutputItem::Kind::EndTag) {
                if (!sb.empty()) { WhitespaceCleaner(slot()).Append(sb); sb.clear(); }
                inTag = false;
            } else if (o.isControl()) {
                // string markers inside a tag carry no text
            } else if (inTag) {
                if (o.isText()) sb += o.text;
            } else if (o.kind == OutputItem::Kind::Tag && !o.text.empty()) {
                slot().assign(o.text);
            }
        }
        if (!sb.empty()) WhitespaceCleaner(slot()).Append(sb);
        tags_.resize(n);
        tagsDirty_ = false;
    }
    return tags_;
}

void StoryState::AddError(std::string message, bool isWarning) {
    (isWarning ? warnings_ : errors_).push_back(std::move(message));
}

void StoryState::ForceEnd() {
    callStack().Reset();
    ClearChoices();
    setCurrentPointer({});
    setPreviousPointer({});
    didSafeExit = true;
}

bool StoryState::TryExitFunctionEvaluationFromGame() {
    if (callStack().currentElement().type == PushPopType::FunctionEvaluationFromGame) {
        setCurrentPointer({});
        didSafeExit = true;
        return true;
    }
    return false;
}

void StoryState::ClearChoices() {
    if (snapshotActive_ && !snapshotChoicesKept_) KeepSnapshotChoices();
    flow().currentChoices.clear();
}

void StoryState::SwitchFlow(const std::string& name) {
    // A snapshot restores into whichever flow is current then, with what it saw in this one.
    if (snapshotActive_ && !snapshotOutputKept_) KeepSnapshotOutput();
    if (snapshotActive_ && !snapshotChoicesKept_) KeepSnapshotChoices();
    namedFlows_ = true;
    if (name == flow().name) return;
    size_t found = flows_.size();
    for (size_t i = 0; i < flows_.size(); ++i) if (flows_[i]->name == name) found = i;
    if (found == flows_.size()) {
        auto f = std::make_unique<Flow>();
        f->name = name;
        f->callStack = CallStack(content_->root);
        flows_.push_back(std::move(f));
    }
    SelectFlow(found);
    variables_.SetCallStack(&callStack());
    OutputStreamReplaced();
}

void StoryState::RemoveFlow(const std::string& name) {
    if (name == kDefaultFlowName) throw UsageError("Cannot destroy default flow");
    if (flow().name == name) SwitchFlow(kDefaultFlowName);
    std::string current = flow().name;
    flows_.erase(std::remove_if(flows_.begin(), flows_.end(), [&](auto& f) { return f->name == name; }), flows_.end());
    for (size_t i = 0; i < flows_.size(); ++i) if (flows_[i]->name == current) SelectFlow(i);
    variables_.SetCallStack(&callStack());
}

void StoryState::TakeSnapshot() {
    snapshot_.text = currentText();
    snapshot_.tagCount = currentTagCount();
    snapshot_.flow.callStack = flow().callStack;
    snapshotOutputKept_ = snapshotChoicesKept_ = false;
    snapshot_.choiceCount = flow().currentChoices.size();
    snapshot_.evalStack = evalStack_;
    snapshot_.divertedPointer = divertedPointer;
    snapshot_.turnIndex = currentTurnIndex;
    snapshot_.storySeed = storySeed;
    snapshot_.previousRandom = previousRandom;
    snapshot_.didSafeExit = didSafeExit;
    if (!errors_.empty() || !snapshot_.errors.empty()) snapshot_.errors = errors_;
    if (!warnings_.empty() || !snapshot_.warnings.empty()) snapshot_.warnings = warnings_;
    snapshot_.outputCount = flow().outputStream.size();
    bool inTag = false;
    for (auto& o : flow().outputStream) {
        if (o.kind == OutputItem::Kind::BeginTag) inTag = true;
        else if (o.kind == OutputItem::Kind::EndTag) inTag = false;
    }
    snapshot_.inTagAtEnd = inTag;
    touchedFrom_ = SIZE_MAX;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.StartRecording();
    snapshotActive_ = true;
}

void StoryState::RestoreSnapshot() {
    if (!snapshotActive_) return;
    std::swap(flow().callStack, snapshot_.flow.callStack);
    auto& os = flow().outputStream;
    if (snapshotOutputKept_) std::swap(os, snapshot_.flow.outputStream);
    else os.erase(os.begin() + long(std::min(snapshot_.outputCount, os.size())), os.end());
    auto& choices = flow().currentChoices;
    if (snapshotChoicesKept_) std::swap(choices, snapshot_.flow.currentChoices);
    else choices.erase(choices.begin() + long(std::min(snapshot_.choiceCount, choices.size())), choices.end());
    std::swap(evalStack_, snapshot_.evalStack);
    divertedPointer = snapshot_.divertedPointer;
    currentTurnIndex = snapshot_.turnIndex;
    storySeed = snapshot_.storySeed;
    previousRandom = snapshot_.previousRandom;
    didSafeExit = snapshot_.didSafeExit;
    std::swap(errors_, snapshot_.errors);
    std::swap(warnings_, snapshot_.warnings);
    for (auto it = visitUndo_.rbegin(); it != visitUndo_.rend(); ++it) visitCounts_[size_t(it->first)] = it->second;
    for (auto it = turnUndo_.rbegin(); it != turnUndo_.rend(); ++it) turnIndices_[size_t(it->first)] = it->second;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.Rollback();
    variables_.SetCallStack(&callStack());
    snapshotActive_ = false;
    // The restored output is the one the snapshot's text was made from.
    std::swap(text_, snapshot_.text);
    OutputStreamReplaced();
    textDirty_ = false;
}

int StoryState::QuickNewlineChange() {
    auto& os = flow().outputStream;
    if (touchedFrom_ < snapshot_.outputCount || os.size() < snapshot_.outputCount) return -1;
    // Only appended since the line break: it was extended when text or a tag came after it.
    bool inTag = snapshot_.inTagAtEnd;
    bool tagsTouched = inTag;
    for (size_t i = snapshot_.outputCount; i < os.size(); ++i) {
        const OutputItem& o = os[i];
        if (o.kind == OutputItem::Kind::BeginTag || o.kind == OutputItem::Kind::EndTag) {
            inTag = o.kind == OutputItem::Kind::BeginTag;
            tagsTouched = true;
        } else if (o.kind == OutputItem::Kind::Tag) {
            tagsTouched = true;
        } else if (o.isText() && !inTag) {
            for (char c : o.text) if (c != ' ' && c != '\t') return 1;
        }
    }
    // Nothing appended inside or as a tag: the tag count is the snapshot's.
    if (!tagsTouched) return 0;
    return currentTagCount() > snapshot_.tagCount ? 1 : 0;
}

void StoryState::KeepSnapshotOutput() {
    auto& os = flow().outputStream;
    snapshot_.flow.outputStream.assign(os.begin(), os.begin() + long(std::min(snapshot_.outputCount, os.size())));
    snapshotOutputKept_ = true;
}

void StoryState::KeepSnapshotChoices() {
    auto& choices = flow().currentChoices;
    snapshot_.flow.currentChoices.assign(choices.begin(), choices.begin() + long(std::min(snapshot_.choiceCount, choices.size())));
    snapshotChoicesKept_ = true;
}

void StoryState::DiscardSnapshot() {
    if (!snapshotActive_) return;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.Commit();
    snapshotActive_ = false;
}

const std::string& StoryState::snapshotText() { return snapshot_.text; }
size_t StoryState::snapshotTagCount() { return snapshot_.tagCount; }

// --- saving ---

namespace {
std::string PointerPath(const Pointer& p) {
    const std::string& cp = p.container->PathString();
    if (p.index < 0) return cp;
    return cp.empty() ? std::to_string(p.index) : cp + "." + std::to_string(p.index);
}
}  // namespace

void StoryState::WriteThread(JsonWriter& w, const CallStackThread& t) const {
    w.StartObject();
    w.Key("callstack");
    w.StartArray();
    for (auto& el : t.callstack) {
        w.StartObject();
        if (!el.currentPointer.isNull()) {
            w.Key("cPath"); w.String(el.currentPointer.container->PathString());
            w.Key("idx"); w.Int(el.currentPointer.index);
        }
        w.Key("exp"); w.Bool(el.inExpressionEvaluation);
        w.Key("type"); w.Int(int(el.type));
        if (!el.temporaries.empty()) {
            w.Key("temp");
            w.StartObject();
            for (auto& tv : el.temporaries) {
                w.Key(content_->names.Name(tv.first));
                WriteValueJson(w, tv.second);
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("threadIndex"); w.Int(t.threadIndex);
    if (!t.previousPointer.isNull()) {
        if (Object* o = t.previousPointer.Resolve()) {
            w.Key("previousContentObject");
            w.String(o->kind == ObjectKind::Container ? PathOf(static_cast<Container*>(o)) : PointerPath(t.previousPointer));
        }
    }
    w.EndObject();
}

std::string StoryState::ToJson() const {
    JsonWriter w;
    w.StartObject();
    w.Key("flows");
    w.StartObject();
    for (auto& fp : flows_) {
        const Flow& f = *fp;
        w.Key(f.name);
        w.StartObject();
        w.Key("callstack");
        w.StartObject();
        w.Key("threads");
        w.StartArray();
        for (auto& t : f.callStack.threads()) WriteThread(w, t);
        w.EndArray();
        w.Key("threadCounter"); w.Int(f.callStack.threadCounter);
        w.EndObject();
        w.Key("outputStream");
        w.StartArray();
        for (auto& o : f.outputStream) WriteOutputItemJson(w, o);
        w.EndArray();
        bool hasChoiceThreads = false;
        for (auto& c : f.currentChoices) {
            int idx = c.threadAtGeneration.threadIndex;
            if (f.callStack.ThreadWithIndex(idx)) continue;
            if (!hasChoiceThreads) { hasChoiceThreads = true; w.Key("choiceThreads"); w.StartObject(); }
            w.Key(std::to_string(idx));
            WriteThread(w, c.threadAtGeneration);
        }
        if (hasChoiceThreads) w.EndObject();
        w.Key("currentChoices");
        w.StartArray();
        for (auto& c : f.currentChoices) {
            w.StartObject();
            w.Key("text"); w.String(c.text);
            w.Key("index"); w.Int(c.index);
            w.Key("originalChoicePath"); w.String(c.sourcePath);
            w.Key("originalThreadIndex"); w.Int(c.threadAtGeneration.threadIndex);
            w.Key("targetPath"); w.String(c.targetPath);
            w.Key("isInvisibleDefault"); w.Bool(c.isInvisibleDefault);
            if (!c.tags.empty()) {
                w.Key("tags");
                w.StartArray();
                for (auto& t : c.tags) w.String(t);
                w.EndArray();
            }
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    w.Key("currentFlowName"); w.String(flow().name);
    w.Key("variablesState"); variables_.WriteJson(w);
    w.Key("evalStack");
    w.StartArray();
    for (auto& v : evalStack_) WriteValueJson(w, v);
    w.EndArray();
    if (!divertedPointer.isNull()) { w.Key("currentDivertTarget"); w.String(PointerPath(divertedPointer)); }
    w.Key("visitCounts");
    w.StartObject();
    for (size_t i = 0; i < visitCounts_.size(); ++i)
        if (visitCounts_[i] > 0) { w.Key(content_->containers[i]->PathString()); w.Int(visitCounts_[i]); }
    w.EndObject();
    w.Key("turnIndices");
    w.StartObject();
    for (size_t i = 0; i < turnIndices_.size(); ++i)
        if (turnIndices_[i] != INT_MIN) { w.Key(content_->containers[i]->PathString()); w.Int(turnIndices_[i]); }
    w.EndObject();
    w.Key("turnIdx"); w.Int(currentTurnIndex);
    w.Key("storySeed"); w.Int(storySeed);
    w.Key("previousRandom"); w.Int(previousRandom);
    w.Key("inkSaveVersion"); w.Int(kInkSaveStateVersion);
    w.Key("inkFormatVersion"); w.Int(kInkVersionCurrent);
    w.EndObject();
    return w.take();
}

// --- loading ---

namespace {
int IntOf(const JsonValue* v, const char* what) {
    if (!v) throw FormatError(std::string("ink save format incorrect: missing '") + what + "'");
    if (v->isNumber() && std::isfinite(v->number)) return int(std::max(-2147483648.0, std::min(2147483647.0, std::floor(v->number))));
    if (v->isString()) return std::atoi(std::string(v->string).c_str());
    throw FormatError(std::string("ink save format incorrect: '") + what + "' is not a number");
}
const JsonValue& Need(const JsonDocument& doc, const JsonValue& obj, const char* key, JsonValue::Kind kind) {
    const JsonValue* v = doc.find(obj, key);
    if (!v || v->kind != kind) throw FormatError(std::string("ink save format incorrect: missing or invalid '") + key + "'");
    return *v;
}
std::string TextOf(const JsonValue* v) {
    if (!v) return {};
    if (v->isString()) return std::string(v->string);
    if (v->isNumber()) return JsNumberToString(v->number);
    return {};
}
}  // namespace

Pointer StoryState::PointerAtPathForLoad(const std::string& path) {
    bool approx = false, found = false;
    Pointer p = content_->PointerAtPath(path, approx, found);
    if (!found) throw FormatError("When loading state, story location couldn't be found: '" + path + "'. Has the story changed since this save data was created?");
    if (approx) AddError("Failed to find content at path '" + path + "', so it was approximated.", true);
    return p;
}

CallStackThread StoryState::ReadThread(const JsonDocument& doc, const JsonValue& obj) {
    if (!obj.isObject()) throw FormatError("ink save format incorrect: a thread is not an object");
    CallStackThread t;
    t.threadIndex = IntOf(doc.find(obj, "threadIndex"), "threadIndex");
    const JsonValue& cs = Need(doc, obj, "callstack", JsonValue::Kind::Array);
    for (uint32_t i = 0; i < cs.count; ++i) {
        const JsonValue& e = doc.child(cs, i);
        if (!e.isObject()) throw FormatError("ink save format incorrect: a call stack element is not an object");
        CallStackElement el;
        int type = IntOf(doc.find(e, "type"), "type");
        if (type < 0 || type > 2) throw FormatError("ink save format incorrect: unknown call stack element type");
        el.type = PushPopType(type);
        if (const JsonValue* cp = doc.find(e, "cPath")) {
            std::string path = TextOf(cp);
            ParsedPath pp = ParsePath(path);
            SearchResult r = ContentAtPath(content_->root, pp);
            if (!r.obj)
                throw FormatError("When loading state, internal story location couldn't be found: " + path + ". Has the story changed since this save data was created?");
            el.currentPointer.container = r.container();
            el.currentPointer.index = IntOf(doc.find(e, "idx"), "idx");
            if (!el.currentPointer.container)
                throw FormatError("When loading state, internal story location couldn't be found: " + path + ". Has the story changed since this save data was created?");
            if (r.approximate)
                AddError("When loading state, exact internal story location couldn't be found: '" + path + "', so it was approximated to '" +
                         el.currentPointer.container->PathString() + "' to recover. Has the story changed since this save data was created?", true);
        }
        const JsonValue* exp = doc.find(e, "exp");
        el.inExpressionEvaluation = exp && exp->isBool() && exp->boolean;
        if (const JsonValue* temps = doc.find(e, "temp"); temps && temps->isObject()) {
            for (uint32_t k = 0; k < temps->count; ++k) {
                int name = const_cast<NameTable&>(content_->names).Intern(doc.key(*temps, k));
                el.temporaries.emplace_back(name, ReadValueJson(doc, doc.child(*temps, k), const_cast<NameTable&>(content_->names)));
            }
        }
        t.callstack.push_back(std::move(el));
    }
    if (t.callstack.empty()) throw FormatError("ink save format incorrect: empty call stack");
    if (const JsonValue* prev = doc.find(obj, "previousContentObject")) t.previousPointer = PointerAtPathForLoad(TextOf(prev));
    return t;
}

void StoryState::LoadJson(std::string_view json) {
    JsonDocument doc(json);
    const JsonValue& top = doc.root();
    if (!top.isObject()) throw FormatError("ink save format incorrect, can't load: not a JSON object");
    const JsonValue* saveVersion = doc.find(top, "inkSaveVersion");
    if (!saveVersion) throw FormatError("ink save format incorrect, can't load.");
    int version = IntOf(saveVersion, "inkSaveVersion");
    if (version < kMinCompatibleLoadVersion)
        throw FormatError("Ink save format isn't compatible with the current version (saw '" + std::to_string(version) +
                          "', but minimum is " + std::to_string(kMinCompatibleLoadVersion) + "), so can't load.");
    auto savedWarnings = warnings_;

    auto readFlow = [&](const std::string& name, const JsonValue& callstackObj, const JsonValue* outputArr,
                        const JsonValue* choicesArr, const JsonValue* choiceThreads) {
        auto f = std::make_unique<Flow>();
        f->name = name;
        f->callStack = CallStack(content_->root);
        auto& threads = f->callStack.threads();
        threads.clear();
        const JsonValue& jt = Need(doc, callstackObj, "threads", JsonValue::Kind::Array);
        for (uint32_t i = 0; i < jt.count; ++i) threads.push_back(ReadThread(doc, doc.child(jt, i)));
        if (threads.empty()) throw FormatError("ink save format incorrect: a flow has no threads");
        f->callStack.threadCounter = IntOf(doc.find(callstackObj, "threadCounter"), "threadCounter");
        if (outputArr && outputArr->isArray())
            for (uint32_t i = 0; i < outputArr->count; ++i) f->outputStream.push_back(ReadOutputItemJson(doc, doc.child(*outputArr, i)));
        if (choicesArr && choicesArr->isArray()) {
            for (uint32_t i = 0; i < choicesArr->count; ++i) {
                const JsonValue& jc = doc.child(*choicesArr, i);
                if (!jc.isObject()) throw FormatError("ink save format incorrect: a choice is not an object");
                Choice c;
                c.text = TextOf(doc.find(jc, "text"));
                c.index = IntOf(doc.find(jc, "index"), "index");
                c.sourcePath = TextOf(doc.find(jc, "originalChoicePath"));
                c.originalThreadIndex = IntOf(doc.find(jc, "originalThreadIndex"), "originalThreadIndex");
                c.targetPath = TextOf(doc.find(jc, "targetPath"));
                const JsonValue* inv = doc.find(jc, "isInvisibleDefault");
                c.isInvisibleDefault = inv && inv->isBool() && inv->boolean;
                if (const JsonValue* tags = doc.find(jc, "tags"); tags && tags->isArray())
                    for (uint32_t k = 0; k < tags->count; ++k) c.tags.push_back(TextOf(&doc.child(*tags, k)));
                if (const CallStackThread* active = f->callStack.ThreadWithIndex(c.originalThreadIndex)) {
                    c.threadAtGeneration = *active;
                } else {
                    const JsonValue* saved = choiceThreads ? doc.find(*choiceThreads, std::to_string(c.originalThreadIndex)) : nullptr;
                    if (!saved) throw FormatError("ink save format incorrect: the thread of a choice is missing");
                    c.threadAtGeneration = ReadThread(doc, *saved);
                }
                f->currentChoices.push_back(std::move(c));
            }
        }
        return f;
    };

    std::vector<std::unique_ptr<Flow>> flows;
    size_t current = 0;
    bool named = false;
    if (const JsonValue* flowsObj = doc.find(top, "flows")) {
        if (!flowsObj->isObject() || flowsObj->count == 0) throw FormatError("ink save format incorrect: 'flows' is empty");
        for (uint32_t i = 0; i < flowsObj->count; ++i) {
            const JsonValue& fo = doc.child(*flowsObj, i);
            if (!fo.isObject()) throw FormatError("ink save format incorrect: a flow is not an object");
            flows.push_back(readFlow(std::string(doc.key(*flowsObj, i)), Need(doc, fo, "callstack", JsonValue::Kind::Object),
                                     doc.find(fo, "outputStream"), doc.find(fo, "currentChoices"), doc.find(fo, "choiceThreads")));
        }
        if (flows.size() > 1) {
            named = true;
            std::string currentName = TextOf(doc.find(top, "currentFlowName"));
            current = flows.size();
            for (size_t i = 0; i < flows.size(); ++i) if (flows[i]->name == currentName) current = i;
            if (current == flows.size()) throw FormatError("ink save format incorrect: unknown current flow '" + currentName + "'");
        }
    } else {
        flows.push_back(readFlow(kDefaultFlowName, Need(doc, top, "callstackThreads", JsonValue::Kind::Object),
                                 doc.find(top, "outputStream"), doc.find(top, "currentChoices"), doc.find(top, "choiceThreads")));
    }

    VariablesState vars = variables_;
    vars.SetCallStack(&flows[current]->callStack);
    vars.LoadJson(doc, Need(doc, top, "variablesState", JsonValue::Kind::Object));

    std::vector<Value> evalStack;
    if (const JsonValue* es = doc.find(top, "evalStack"); es && es->isArray())
        for (uint32_t i = 0; i < es->count; ++i) evalStack.push_back(ReadValueJson(doc, doc.child(*es, i), const_cast<NameTable&>(content_->names)));

    Pointer diverted;
    if (const JsonValue* dt = doc.find(top, "currentDivertTarget")) diverted = PointerAtPathForLoad(TextOf(dt));

    auto readCounts = [&](const char* key, std::vector<int>& out, int absent) {
        out.assign(content_->containers.size(), absent);
        const JsonValue* obj = doc.find(top, key);
        if (!obj || !obj->isObject()) return;
        for (uint32_t i = 0; i < obj->count; ++i) {
            ParsedPath pp = ParsePath(doc.key(*obj, i));
            SearchResult r = ContentAtPath(content_->root, pp);
            Container* c = r.approximate ? nullptr : r.container();
            if (c) out[size_t(c->id)] = IntOf(&doc.child(*obj, i), key);
        }
    };
    std::vector<int> visits, turns;
    readCounts("visitCounts", visits, 0);
    readCounts("turnIndices", turns, INT_MIN);
    int turnIdx = IntOf(doc.find(top, "turnIdx"), "turnIdx");
    int seed = IntOf(doc.find(top, "storySeed"), "storySeed");
    int prevRandom = IntOf(doc.find(top, "previousRandom"), "previousRandom");

    // Everything read: commit.
    flows_ = std::move(flows);
    SelectFlow(current);
    namedFlows_ = named;
    variables_ = std::move(vars);
    variables_.SetCallStack(&callStack());
    evalStack_ = std::move(evalStack);
    divertedPointer = diverted;
    visitCounts_ = std::move(visits);
    turnIndices_ = std::move(turns);
    currentTurnIndex = turnIdx;
    storySeed = seed;
    previousRandom = prevRandom;
    snapshotActive_ = false;
    OutputStreamReplaced();
}

}  // namespace Ink
