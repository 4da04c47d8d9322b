/*
 * Turns a story's state into save text and builds it again from that text. Writing walks the
 * flows, variables, evaluation stack and container counts straight into one JsonWriter, with
 * positions given as paths. Reading resolves those paths against the content and gathers the
 * result in a LoadedState, throwing at the first field it cannot accept. Only when the last field
 * has been read does ReadStateJson move the pieces into the StoryState, so whatever can reject a
 * save has to stay ahead of that point.
 */
#include "ink/runtime/StateJson.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ink/runtime/Json.h"
#include "ink/runtime/JsonSerialisation.h"
#include "ink/runtime/Path.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/StoryState.h"
#include "ink/runtime/Version.h"

namespace Ink {

namespace {

// Joins the container's path and the index: container "knot.0" with index 3 gives "knot.0.3", and
// with index -1 just "knot.0". Under a container whose path is empty the result is the bare index,
// "3", without a leading dot. The pointer must not be null, since the container is used unchecked;
// callers test isNull first.
std::string PointerPath(const Pointer& p) {
    const std::string& cp = p.container->PathString();
    if (p.index < 0) return cp;
    return cp.empty() ? std::to_string(p.index) : cp + "." + std::to_string(p.index);
}

// Writes one thread in the form ReadThread expects. It serves both the live threads of a flow and
// the threads that choices hold on to, so a key added here must be read there for both.
void WriteThread(JsonWriter& w, const StoryContent& content, const CallStackThread& t) {
    w.StartObject();
    w.Key("callstack");
    w.StartArray();
    for (auto& el : t.callstack) {
        w.StartObject();
        // An element without a position leaves out both keys. ReadThread asks for idx only when it
        // has found cPath, and otherwise leaves the pointer null.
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
                // Temporaries are keyed by a number from the name table in memory. The save holds
                // the name itself, and reading interns it again to get the number valid for the
                // content then loaded.
                w.Key(content.names.Name(tv.first));
                WriteValueJson(w, tv.second);
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("threadIndex"); w.Int(t.threadIndex);
    if (!t.previousPointer.isNull()) {
        // Resolve gives null for an index past the end of a non-empty container, for instance
        // index 4 of 4 items. Then there is no object to name, and the key is left out.
        if (Object* o = t.previousPointer.Resolve()) {
            w.Key("previousContentObject");
            // A container is written by its own path, any other object by its parent's path and
            // index. Resolve also returns the container itself for index -1 or when it has no
            // content.
            w.String(o->kind == ObjectKind::Container ? PathOf(static_cast<Container*>(o)) : PointerPath(t.previousPointer));
        }
    }
    w.EndObject();
}

}  // namespace

std::string WriteStateJson(const StoryState& s) {
    const StoryContent& content = *s.content_;
    JsonWriter w;
    w.StartObject();
    w.Key("flows");
    w.StartObject();
    for (auto& fp : s.flows_.all()) {
        const Flow& f = *fp;
        w.Key(f.name);
        w.StartObject();
        w.Key("callstack");
        w.StartObject();
        w.Key("threads");
        w.StartArray();
        for (auto& t : f.callStack.threads()) WriteThread(w, content, t);
        w.EndArray();
        w.Key("threadCounter"); w.Int(f.callStack.threadCounter);
        w.EndObject();
        w.Key("outputStream");
        w.StartArray();
        for (auto& o : f.outputStream) WriteOutputItemJson(w, o);
        w.EndArray();
        // A choice can outlive the thread it was made in. Only such threads are written here,
        // keyed by their index as text, and the object is opened at the first one so that the key
        // is absent when there are none.
        bool hasChoiceThreads = false;
        for (auto& c : f.currentChoices) {
            int idx = c.threadAtGeneration.threadIndex;
            // The thread is still among the flow's own, which are saved above; the reader copies
            // it from there.
            if (f.callStack.ThreadWithIndex(idx)) continue;
            if (!hasChoiceThreads) { hasChoiceThreads = true; w.Key("choiceThreads"); w.StartObject(); }
            w.Key(std::to_string(idx));
            WriteThread(w, content, c.threadAtGeneration);
        }
        if (hasChoiceThreads) w.EndObject();
        w.Key("currentChoices");
        w.StartArray();
        for (auto& c : f.currentChoices) {
            w.StartObject();
            w.Key("text"); w.String(c.text);
            w.Key("index"); w.Int(c.index);
            w.Key("originalChoicePath"); w.String(c.sourcePath);
            // Taken from the thread itself, so that it is the same number as the key used under
            // choiceThreads.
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
    w.Key("currentFlowName"); w.String(s.flow().name);
    w.Key("variablesState"); s.variables_.WriteJson(w);
    w.Key("evalStack");
    w.StartArray();
    for (auto& v : s.evalStack_) WriteValueJson(w, v);
    w.EndArray();
    // Without a pending divert the key is absent, which reads back as a null pointer.
    if (!s.divertedPointer.isNull()) { w.Key("currentDivertTarget"); w.String(PointerPath(s.divertedPointer)); }
    w.Key("visitCounts");
    w.StartObject();
    // The position in content.containers is also the index into the counts. Zero counts are left
    // out to keep the save small to scan, and readCounts fills them in again as 0.
    for (size_t i = 0; i < s.visitCounts_.size(); ++i)
        if (s.visitCounts_[i] > 0) { w.Key(content.containers[i]->PathString()); w.Int(s.visitCounts_[i]); }
    w.EndObject();
    w.Key("turnIndices");
    w.StartObject();
    // INT_MIN marks a container with no turn recorded. It cannot be tested like the visit counts
    // above, because turn 0 is a real value and has to be written.
    for (size_t i = 0; i < s.turnIndices_.size(); ++i)
        if (s.turnIndices_[i] != INT_MIN) { w.Key(content.containers[i]->PathString()); w.Int(s.turnIndices_[i]); }
    w.EndObject();
    w.Key("turnIdx"); w.Int(s.currentTurnIndex_);
    w.Key("storySeed"); w.Int(s.storySeed);
    w.Key("previousRandom"); w.Int(s.previousRandom);
    w.Key("inkSaveVersion"); w.Int(StoryState::kInkSaveStateVersion);
    w.Key("inkFormatVersion"); w.Int(kInkVersionCurrent);
    w.EndObject();
    return w.take();
}

namespace {

// Accepts a finite number or a string of digits; a missing value, another kind or a non-finite
// number throws. Numbers are floored and limited to the int range before the cast, as casting a
// double outside that range is undefined: 3.7 gives 3, -0.5 gives -1 and 1e12 gives 2147483647.
// Strings follow strtoll, so "12abc" gives 12 and text without leading digits gives 0.
int IntOf(const JsonValue* v, const char* what) {
    if (!v) throw FormatError(std::string("ink save format incorrect: missing '") + what + "'");
    if (v->isNumber() && std::isfinite(v->number)) return int(std::max(-2147483648.0, std::min(2147483647.0, std::floor(v->number))));
    if (v->isString()) return int(std::clamp(std::strtoll(std::string(v->string).c_str(), nullptr, 10), (long long)INT_MIN, (long long)INT_MAX));
    throw FormatError(std::string("ink save format incorrect: '") + what + "' is not a number");
}
// Counts and indices that playing on increments: far below the int range, so they cannot overflow.
constexpr int kCounterLimit = 1 << 30;
// Accepts min up to 1073741823 and throws outside that. With min -1, -1 passes and -2 throws.
// IntOf saturates instead of wrapping, so a huge number in the text arrives here as 2147483647 and
// is refused.
int CounterOf(const JsonValue* v, const char* what, int min) {
    const int n = IntOf(v, what);
    if (n < min || n >= kCounterLimit)
        throw FormatError(std::string("ink save format incorrect: '") + what + "' is " + std::to_string(n) + ", outside " +
                          std::to_string(min) + " to " + std::to_string(kCounterLimit - 1));
    return n;
}
// For members the format cannot do without: absence and a wrong kind both throw with the same
// message. Optional members go through doc.find directly, and the caller decides what their
// absence means.
const JsonValue& Need(const JsonDocument& doc, const JsonValue& obj, const char* key, JsonValue::Kind kind) {
    const JsonValue* v = doc.find(obj, key);
    if (!v || v->kind != kind) throw FormatError(std::string("ink save format incorrect: missing or invalid '") + key + "'");
    return *v;
}
// Does not throw for a bad field: a missing value or one that is neither text nor number becomes
// the empty string, and a number becomes its text. A caller for which empty is not acceptable has
// to find that out by itself, as the flow name lookup does.
std::string TextOf(const JsonValue* v) {
    if (!v) return {};
    if (v->isString()) return std::string(v->string);
    if (v->isNumber()) return JsNumberToString(v->number);
    return {};
}

// Everything a saved state holds, read apart from the story's state.
struct LoadedState {
    // There is no empty start: the saved variables are read over a copy of the story's current
    // ones.
    explicit LoadedState(VariablesState v) : variables(std::move(v)) {}
    // The variables are handed the address of the current flow's call stack, so each flow is its
    // own heap object and keeps its address when this vector grows or is moved into the story.
    std::vector<std::unique_ptr<Flow>> flows;
    // Position in flows. It stays 0 for a save with a single flow.
    size_t currentFlow = 0;
    // True only when the save holds more than one flow.
    bool namedFlows = false;
    VariablesState variables;
    std::vector<Value> evalStack;
    Pointer divertedPointer;
    // One entry per container of the content, indexed by container id.
    std::vector<int> visitCounts, turnIndices;
    int turnIndex = 0, storySeed = 0, previousRandom = 0;
};

// Reads one parsed document into a LoadedState. It holds references only, so the content, the
// document and the warning list must outlive it. Warnings go to the caller's list rather than to
// the story, because a later field may still make the whole load fail.
class StateReader {
public:
    StateReader(const StoryContent& content, const JsonDocument& doc, std::vector<std::string>& warnings)
        : content_(content), names_(const_cast<NameTable&>(content.names)), doc_(doc), warnings_(warnings) {}

    // variables: the story's, which the saved values are read over.
    LoadedState Read(VariablesState variables);

private:
    Pointer PointerAtPathForLoad(const std::string& path);
    CallStackThread ReadThread(const JsonValue& obj);
    void AddWarning(std::string message) { warnings_.push_back(std::move(message)); }

    const StoryContent& content_;
    // The writable view of the content's name table. Temporaries and values are stored with
    // numeric names, so reading has to intern the text it meets, although the content is otherwise
    // const here.
    NameTable& names_;
    const JsonDocument& doc_;
    std::vector<std::string>& warnings_;
};

// Resolves the paths that carry their index in the last component. A path that leads nowhere
// throws; one that could only be matched roughly is accepted with a warning, so a save can survive
// a changed story. An element's cPath does not come through here, because its index is stored
// separately and needs its own check.
Pointer StateReader::PointerAtPathForLoad(const std::string& path) {
    bool approx = false, found = false;
    Pointer p = content_.PointerAtPath(path, approx, found);
    if (!found) throw FormatError("When loading state, story location couldn't be found: '" + path + "'. Has the story changed since this save data was created?");
    if (approx) AddWarning("Failed to find content at path '" + path + "', so it was approximated.");
    return p;
}

// The counterpart of WriteThread. The thread it returns has at least one element, each with a
// known type and, where it has a position, an index within its container's bounds.
CallStackThread StateReader::ReadThread(const JsonValue& obj) {
    const JsonDocument& doc = doc_;
    if (!obj.isObject()) throw FormatError("ink save format incorrect: a thread is not an object");
    CallStackThread t;
    t.threadIndex = CounterOf(doc.find(obj, "threadIndex"), "threadIndex", 0);
    const JsonValue& cs = Need(doc, obj, "callstack", JsonValue::Kind::Array);
    for (uint32_t i = 0; i < cs.count; ++i) {
        const JsonValue& e = doc.child(cs, i);
        if (!e.isObject()) throw FormatError("ink save format incorrect: a call stack element is not an object");
        CallStackElement el;
        int type = IntOf(doc.find(e, "type"), "type");
        // Checked before the cast, so that el.type is one of the three declared enumerators.
        if (type < 0 || type > 2) throw FormatError("ink save format incorrect: unknown call stack element type");
        el.type = PushPopType(type);
        if (const JsonValue* cp = doc.find(e, "cPath")) {
            std::string path = TextOf(cp);
            ParsedPath pp = ParsePath(path);
            SearchResult r = ContentAtPath(content_.root, pp);
            if (!r.obj)
                throw FormatError("When loading state, internal story location couldn't be found: " + path + ". Has the story changed since this save data was created?");
            // container() can be null although an object was found; an element's position needs a
            // container, so that is refused below as well.
            el.currentPointer.container = r.container();
            el.currentPointer.index = IntOf(doc.find(e, "idx"), "idx");
            if (!el.currentPointer.container)
                throw FormatError("When loading state, internal story location couldn't be found: " + path + ". Has the story changed since this save data was created?");
            // Playing on increments the index. Where the story has changed, what is there ends sooner.
            int& index = el.currentPointer.index;
            // The size itself is a valid index, standing just past the last item. For 4 items, -1
            // to 4 are accepted.
            const int size = int(el.currentPointer.container->content.size());
            if ((index < -1 || index > size) && !r.approximate)
                throw FormatError("ink save format incorrect: 'idx' is " + std::to_string(index) + ", outside the content at '" + path +
                                  "' (-1 to " + std::to_string(size) + ")");
            // Changes something only after an approximate match: an index of 9 in a container that
            // now has 4 items becomes 4. For an exact match the check above has already thrown.
            index = std::clamp(index, -1, size);
            if (r.approximate)
                AddWarning("When loading state, exact internal story location couldn't be found: '" + path + "', so it was approximated to '" +
                           el.currentPointer.container->PathString() + "' to recover. Has the story changed since this save data was created?");
        }
        // A missing or non-boolean value counts as false.
        const JsonValue* exp = doc.find(e, "exp");
        el.inExpressionEvaluation = exp && exp->isBool() && exp->boolean;
        if (const JsonValue* temps = doc.find(e, "temp"); temps && temps->isObject()) {
            for (uint32_t k = 0; k < temps->count; ++k) {
                int name = names_.Intern(doc.key(*temps, k));
                el.temporaries.emplace_back(name, ReadValueJson(doc, doc.child(*temps, k), names_));
            }
        }
        t.callstack.push_back(std::move(el));
    }
    if (t.callstack.empty()) throw FormatError("ink save format incorrect: empty call stack");
    if (const JsonValue* prev = doc.find(obj, "previousContentObject")) t.previousPointer = PointerAtPathForLoad(TextOf(prev));
    return t;
}

// The version is judged before the other fields, so an incompatible save is reported as such and
// not as some missing key. Flows come before the variables, which need the current flow's call
// stack. The parameter is a copy, so loading into it leaves the story's own variables as they are.
LoadedState StateReader::Read(VariablesState variables) {
    const JsonDocument& doc = doc_;
    const JsonValue& top = doc.root();
    if (!top.isObject()) throw FormatError("ink save format incorrect, can't load: not a JSON object");
    const JsonValue* saveVersion = doc.find(top, "inkSaveVersion");
    if (!saveVersion) throw FormatError("ink save format incorrect, can't load.");
    int version = IntOf(saveVersion, "inkSaveVersion");
    // Only a version below the minimum is refused here; a higher one goes on and has to pass the
    // field checks.
    if (version < StoryState::kMinCompatibleLoadVersion)
        throw FormatError("Ink save format isn't compatible with the current version (saw '" + std::to_string(version) +
                          "', but minimum is " + std::to_string(StoryState::kMinCompatibleLoadVersion) + "), so can't load.");

    // Reads one flow from either layout: its parts lie inside an entry of "flows" or directly at
    // the top level. The call stack is required, while a null output, choice list or choiceThreads
    // counts as empty. Threads are read before choices, because a choice may refer to one of them.
    auto readFlow = [&](const std::string& name, const JsonValue& callstackObj, const JsonValue* outputArr,
                        const JsonValue* choicesArr, const JsonValue* choiceThreads) {
        auto f = std::make_unique<Flow>();
        f->name = name;
        f->callStack = CallStack(content_.root);
        auto& threads = f->callStack.threads();
        // The saved threads replace whatever the new call stack started with, rather than
        // following it.
        threads.clear();
        const JsonValue& jt = Need(doc, callstackObj, "threads", JsonValue::Kind::Array);
        for (uint32_t i = 0; i < jt.count; ++i) threads.push_back(ReadThread(doc.child(jt, i)));
        if (threads.empty()) throw FormatError("ink save format incorrect: a flow has no threads");
        f->callStack.threadCounter = CounterOf(doc.find(callstackObj, "threadCounter"), "threadCounter", 0);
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
                // Mirrors the writer's rule: a thread the flow still has is copied from it,
                // otherwise index 7 is looked up as "7" in choiceThreads. A choice with neither
                // could not be taken later, so the load fails.
                if (const CallStackThread* active = f->callStack.ThreadWithIndex(c.originalThreadIndex)) {
                    c.threadAtGeneration = *active;
                } else {
                    const JsonValue* saved = choiceThreads ? doc.find(*choiceThreads, std::to_string(c.originalThreadIndex)) : nullptr;
                    if (!saved) throw FormatError("ink save format incorrect: the thread of a choice is missing");
                    c.threadAtGeneration = ReadThread(*saved);
                }
                f->currentChoices.push_back(std::move(c));
            }
        }
        return f;
    };

    LoadedState loaded(std::move(variables));
    auto& flows = loaded.flows;
    size_t& current = loaded.currentFlow;
    bool& named = loaded.namedFlows;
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
            // The size serves as "not found", since no flow has that position. Should two flows
            // carry the same name, the last one is picked.
            current = flows.size();
            for (size_t i = 0; i < flows.size(); ++i) if (flows[i]->name == currentName) current = i;
            if (current == flows.size()) throw FormatError("ink save format incorrect: unknown current flow '" + currentName + "'");
        }
    } else {
        // Without "flows" the whole save is one flow under the default name, and callstackThreads
        // holds the threads and the counter.
        flows.push_back(readFlow(StoryState::kDefaultFlowName, Need(doc, top, "callstackThreads", JsonValue::Kind::Object),
                                 doc.find(top, "outputStream"), doc.find(top, "currentChoices"), doc.find(top, "choiceThreads")));
    }

    // The copy came from the running story; it is bound to the loaded flow's call stack before its
    // values are read.
    loaded.variables.SetCallStack(&flows[current]->callStack);
    loaded.variables.LoadJson(doc, Need(doc, top, "variablesState", JsonValue::Kind::Object));

    if (const JsonValue* es = doc.find(top, "evalStack"); es && es->isArray())
        for (uint32_t i = 0; i < es->count; ++i) loaded.evalStack.push_back(ReadValueJson(doc, doc.child(*es, i), names_));

    if (const JsonValue* dt = doc.find(top, "currentDivertTarget")) loaded.divertedPointer = PointerAtPathForLoad(TextOf(dt));

    // Fills the list with the absent value, then sets the containers named in the save. An entry
    // "knot": 2 for a container with id 5 puts 2 at position 5.
    auto readCounts = [&](const char* key, std::vector<int>& out, int absent, int min) {
        out.assign(content_.containers.size(), absent);
        const JsonValue* obj = doc.find(top, key);
        if (!obj || !obj->isObject()) return;
        for (uint32_t i = 0; i < obj->count; ++i) {
            ParsedPath pp = ParsePath(doc.key(*obj, i));
            SearchResult r = ContentAtPath(content_.root, pp);
            // A roughly matched path would hand the count to a different container, so the entry
            // is ignored. Its number is then not checked either.
            Container* c = r.approximate ? nullptr : r.container();
            if (c) out[size_t(c->id)] = CounterOf(&doc.child(*obj, i), key, min);
        }
    };
    readCounts("visitCounts", loaded.visitCounts, 0, 0);
    // The minimum is -1, as for turnIdx below; visit counts start at 0.
    readCounts("turnIndices", loaded.turnIndices, INT_MIN, -1);
    loaded.turnIndex = CounterOf(doc.find(top, "turnIdx"), "turnIdx", -1);
    loaded.storySeed = IntOf(doc.find(top, "storySeed"), "storySeed");
    loaded.previousRandom = IntOf(doc.find(top, "previousRandom"), "previousRandom");
    return loaded;
}

}  // namespace

// Parsing and reading come first and may throw; the story is changed only after both. The document
// has to live until Read returns, since the reader works on its values by reference.
void ReadStateJson(StoryState& s, std::string_view json) {
    JsonDocument doc(json);
    std::vector<std::string> warnings;
    LoadedState loaded = StateReader(*s.content_, doc, warnings).Read(s.variables_);
    // Everything read: commit.
    s.warnings_.insert(s.warnings_.end(), std::make_move_iterator(warnings.begin()), std::make_move_iterator(warnings.end()));
    s.flows_.Replace(std::move(loaded.flows), loaded.currentFlow, loaded.namedFlows);
    s.variables_ = std::move(loaded.variables);
    // Comes after both the flows and the variables are in place, so that it acts on the loaded
    // ones.
    s.FlowChanged();
    s.evalStack_ = std::move(loaded.evalStack);
    s.divertedPointer = loaded.divertedPointer;
    s.visitCounts_ = std::move(loaded.visitCounts);
    s.turnIndices_ = std::move(loaded.turnIndices);
    s.currentTurnIndex_ = loaded.turnIndex;
    s.storySeed = loaded.storySeed;
    s.previousRandom = loaded.previousRandom;
    // The snapshot describes the state just replaced, and its undo logs refer to the old counts
    // and variables. It is forgotten, as restoring it later would mix the two states.
    s.snapshot_.Drop(s);
    // The output items changed along with the flows, so the output is told that they were
    // replaced.
    s.output_.Replaced();
}

}  // namespace Ink
