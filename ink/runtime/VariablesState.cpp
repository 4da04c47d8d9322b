/*
 * Keeps the story's globals in a vector indexed by interned name, where Null means absent, and
 * reaches temporaries through the call stack. Host calls look a name up by text, while runtime
 * calls use its number and follow variable pointers to the real target. Get and Set, Assign
 * included, meet in that vector, and SetGlobal is where a write also records order, undo data and
 * the change notice. Between StartRecording and Commit or Rollback the old values are kept.
 * Loading a save and rolling back write the vector directly, so they report no changes.
 * SetCallStack must come before any access that can reach a temporary.
 */
#include "ink/runtime/VariablesState.h"

#include <algorithm>

#include "ink/runtime/Json.h"
#include "ink/runtime/JsonSerialisation.h"
#include "ink/runtime/StoryError.h"
#include "ink/runtime/VariableAssignment.h"

namespace Ink {

Value VariablesState::Get(std::string_view name) const {
    int id = names_->Find(name);
    if (id < 0 || !GlobalExists(id))
        throw UsageError("Cannot read variable '" + std::string(name) + "' because it wasn't declared in the ink story.");
    return globals_[size_t(id)];
}

void VariablesState::Set(std::string_view name, Value value) {
    int id = names_->Find(name);
    // The test is against the default snapshot, not the live globals, so the host can set nothing
    // before SnapshotDefaultGlobals has run, nor a global first created after it.
    if (id < 0 || size_t(id) >= defaults_.size() || defaults_[size_t(id)].isNull())
        throw UsageError("Cannot assign to a variable (" + std::string(name) + ") that hasn't been declared in the story");
    if (value.isNull() || value.isVoid() || value.isTag()) throw UsageError("Cannot pass null to VariableState");
    SetGlobal(id, std::move(value));
}

bool VariablesState::Exists(std::string_view name) const {
    int id = names_->Find(name);
    return id >= 0 && GlobalExists(id);
}

std::vector<std::string> VariablesState::Names() const {
    std::vector<std::string> r;
    for (int id : order_) r.push_back(names_->Name(id));
    return r;
}

// Contexts 0 and -1 try globals, defaults and list items before temporaries, so a global hides a
// temporary of the same name. The result can point into a vector that later grows, so use it
// before the next write or lookup.
const Value* VariablesState::GetRaw(int name, int contextIndex) {
    if (contextIndex == 0 || contextIndex == -1) {
        if (GlobalExists(name)) return &globals_[size_t(name)];
        if (size_t(name) < defaults_.size() && !defaults_[size_t(name)].isNull()) return &defaults_[size_t(name)];
        if (const Value* item = ListItemNamed(name)) return item;
    }
    return callStack_->GetTemporary(name, contextIndex);
}

const Value* VariablesState::ListItemNamed(int name) {
    size_t i = size_t(name);
    // Growing to the size of the whole name table at once spares a resize for each further name.
    if (i >= listItemKnown_.size()) {
        listItemKnown_.resize(std::max(i + 1, names_->size()), false);
        listItems_.resize(listItemKnown_.size());
    }
    if (!listItemKnown_[i]) {
        // Set before the search so that a miss is remembered too: the slot stays Null and later
        // calls return nullptr at once.
        listItemKnown_[i] = true;
        auto found = lists_->FindSingleItem(names_->Name(name));
        if (found.first) {
            InkList l;
            l.items.push_back({found.first->name, found.second->first, found.second->second});
            listItems_[i] = Value::List(std::move(l));
        }
    }
    return listItems_[i].isNull() ? nullptr : &listItems_[i];
}

Value VariablesState::GetVariableWithName(int name, int contextIndex) {
    const Value* v = GetRaw(name, contextIndex);
    if (!v) return Value();
    if (v->isVariablePointer()) {
        int target = names_->Intern(v->text());
        return GetVariableWithName(target, v->contextIndex());
    }
    return *v;
}

Value VariablesState::ResolveVariablePointer(const Value& pointer) {
    int ci = pointer.contextIndex();
    int name = names_->Intern(pointer.text());
    // Context -1 is pinned down now: 0 for a global, otherwise the current element. With current
    // index 2, a pointer to a temporary keeps meaning element 2 after deeper calls.
    if (ci == -1) ci = GlobalExists(name) ? 0 : callStack_->currentElementIndex();
    const Value* pointed = GetRaw(name, ci);
    // A pointer to a pointer collapses to the inner one, which keeps chains short when a reference
    // is passed on.
    if (pointed && pointed->isVariablePointer()) return *pointed;
    return Value::VariablePointer(pointer.text(), ci);
}

void VariablesState::Assign(const VariableAssignment& a, Value value) {
    int name = a.name;
    int contextIndex = -1;
    bool setGlobal = a.isNewDeclaration ? a.isGlobal : GlobalExists(name);
    if (a.isNewDeclaration) {
        if (value.isVariablePointer()) value = ResolveVariablePointer(value);
    } else {
        // Writing to a variable that holds a pointer changes its target. If r points to x in
        // context 0, name becomes x, setGlobal becomes true and r itself is untouched. The bound
        // ends the walk if pointers form a circle.
        for (int guard = 0; guard < 1000; ++guard) {
            const Value* existing = GetRaw(name, contextIndex);
            if (!existing || !existing->isVariablePointer()) break;
            contextIndex = existing->contextIndex();
            name = names_->Intern(existing->text());
            setGlobal = contextIndex == 0;
        }
    }
    if (setGlobal) SetGlobal(name, std::move(value));
    else callStack_->SetTemporary(name, std::move(value), a.isNewDeclaration, contextIndex, names_->Name(name).c_str());
}

void VariablesState::SetGlobal(int name, Value value) {
    if (size_t(name) >= globals_.size()) globals_.resize(names_->size());
    // Taken after the resize, which could move the elements and leave the reference dangling.
    Value& slot = globals_[size_t(name)];
    if (slot.isNull()) order_.push_back(name);
    // An empty list keeps the origins of the list it replaces.
    if (slot.isList() && value.isList() && value.list().Count() == 0) {
        InkList l = value.list();
        l.initialOriginNames = slot.list().OriginNames();
        value = Value::List(std::move(l));
    }
    // The old value is logged before it is overwritten; Null here tells Rollback that the global
    // did not exist.
    if (recording_) undo_.emplace_back(name, slot);
    slot = std::move(value);
    NoteChanged(name);
}

void VariablesState::NoteChanged(int name) {
    if (batching_) {
        // Changes made while recording wait in their own list, so Rollback can drop them without
        // touching those already collected in the batch.
        auto& list = recording_ ? pendingChanged_ : changed_;
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    } else if (onChanged) {
        onChanged(name, globals_[size_t(name)]);
    }
}

void VariablesState::Commit() {
    recording_ = false;
    undo_.clear();
    for (int n : pendingChanged_)
        if (std::find(changed_.begin(), changed_.end(), n) == changed_.end()) changed_.push_back(n);
    pendingChanged_.clear();
}

void VariablesState::Rollback() {
    recording_ = false;
    // Newest first, because a name may be logged more than once: x going 1, 2, 3 logs 1 and 2, and
    // undoing puts back 2, then 1.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        bool wasAbsent = it->second.isNull();
        globals_[size_t(it->first)] = std::move(it->second);
        if (wasAbsent) order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
    }
    undo_.clear();
    pendingChanged_.clear();
}

void VariablesState::WriteJson(JsonWriter& w) const {
    w.StartObject();
    for (int id : order_) {
        const Value& v = globals_[size_t(id)];
        // Values equal to their default are left out; LoadJson fills them in from the defaults
        // again.
        if (size_t(id) < defaults_.size() && defaults_[size_t(id)] == v) continue;
        w.Key(names_->Name(id));
        WriteValueJson(w, v);
    }
    w.EndObject();
}

void VariablesState::WriteAllJson(JsonWriter& w) const {
    w.StartObject();
    for (int id : order_) {
        w.Key(names_->Name(id));
        WriteValueJson(w, globals_[size_t(id)]);
    }
    w.EndObject();
}

void VariablesState::LoadJson(const JsonDocument& doc, const JsonValue& obj) {
    if (!obj.isObject()) throw FormatError("ink save format incorrect: variablesState is not an object");
    // Copied because order_ is cleared and rebuilt below. Only names with a default survive the
    // load, and saved keys outside this order are ignored.
    std::vector<int> defaultOrder = order_;
    globals_.assign(names_->size(), Value());
    order_.clear();
    for (int id : defaultOrder) {
        if (size_t(id) >= defaults_.size() || defaults_[size_t(id)].isNull()) continue;
        const JsonValue* tok = doc.find(obj, names_->Name(id));
        globals_[size_t(id)] = tok ? ReadValueJson(doc, *tok, *names_) : defaults_[size_t(id)];
        order_.push_back(id);
    }
}

}  // namespace Ink
