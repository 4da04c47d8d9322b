#pragma once
// Global variables (with their defaults) and access to temporaries through the current call stack.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/CallStack.h"
#include "ink/runtime/ListDefinition.h"
#include "ink/runtime/NameTable.h"
#include "ink/runtime/Value.h"

namespace Ink {

struct VariableAssignment;
class JsonWriter;
class JsonDocument;
struct JsonValue;

class VariablesState {
public:
    VariablesState(NameTable& names, const ListDefinitions& lists) : names_(&names), lists_(&lists) {}

    // Host access by name. Get throws UsageError for an undeclared variable; Set too.
    Value Get(std::string_view name) const;
    void Set(std::string_view name, Value value);
    bool Exists(std::string_view name) const;
    // Names of all globals in declaration order.
    std::vector<std::string> Names() const;

    // Runtime access.
    Value GetVariableWithName(int name, int contextIndex = -1);
    const Value* GetRaw(int name, int contextIndex);
    void Assign(const VariableAssignment& assignment, Value value);
    bool GlobalExists(int name) const { return size_t(name) < globals_.size() && !globals_[size_t(name)].isNull(); }
    void SetGlobal(int name, Value value);
    const Value& Global(int name) const { return globals_[size_t(name)]; }
    const std::vector<int>& globalOrder() const { return order_; }

    void SnapshotDefaultGlobals() { defaults_ = globals_; }
    void SetCallStack(CallStack* cs) { callStack_ = cs; }

    // Observation: while batching, changed names are collected instead of reported.
    std::function<void(int name, const Value&)> onChanged;
    void StartBatch() { batching_ = true; changed_.clear(); }
    std::vector<int> CompleteBatch() { batching_ = false; auto c = std::move(changed_); changed_.clear(); return c; }

    // Snapshot support: while recording, every change can be undone.
    void StartRecording() { recording_ = true; undo_.clear(); pendingChanged_.clear(); }
    void Commit();
    void Rollback();

    void WriteJson(JsonWriter& w) const;
    void LoadJson(const JsonDocument& doc, const JsonValue& obj);
    // Every global, written as the state JSON writes values.
    void WriteAllJson(JsonWriter& w) const;

private:
    Value ResolveVariablePointer(const Value& pointer);
    void NoteChanged(int name);
    NameTable* names_;
    const ListDefinitions* lists_;
    CallStack* callStack_ = nullptr;
    std::vector<Value> globals_;  // indexed by interned name; Null when not a global
    std::vector<Value> defaults_;
    std::vector<int> order_;
    bool batching_ = false;
    std::vector<int> changed_;
    bool recording_ = false;
    std::vector<std::pair<int, Value>> undo_;
    std::vector<int> pendingChanged_;
    // Per interned name: the single-item list it names (Null when it names no list item), filled
    // on first use; the lists never change after loading.
    std::vector<Value> listItems_;
    std::vector<bool> listItemKnown_;
    const Value* ListItemNamed(int name);
};

}  // namespace Ink
