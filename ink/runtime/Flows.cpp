/*
 * Owns a story's flows and tracks the current one through a raw pointer. It points at the heap
 * object rather than the vector slot, so adding or erasing other flows leaves it valid.
 */
#include "ink/runtime/Flows.h"

#include <algorithm>

namespace Ink {

namespace {
std::unique_ptr<Flow> NewFlow(const std::string& name, Container* root) {
    auto f = std::make_unique<Flow>();
    f->name = name;
    f->callStack = CallStack(root);
    return f;
}
}  // namespace

Flows::Flows(Container* root) : root_(root) {
    flows_.push_back(NewFlow(kDefaultName, root));
    current_ = flows_[0].get();
}

std::vector<std::string> Flows::AliveNames() const {
    std::vector<std::string> r;
    if (named_)
        for (auto& f : flows_) if (f->name != kDefaultName) r.push_back(f->name);
    return r;
}

bool Flows::Switch(const std::string& name) {
    // Set even when the name is already current, so a switch to the default flow also turns names
    // on.
    named_ = true;
    if (name == current_->name) return false;
    size_t found = flows_.size();
    for (size_t i = 0; i < flows_.size(); ++i) if (flows_[i]->name == name) found = i;
    // With no match, found equals the old size, which is the index the new flow gets.
    if (found == flows_.size()) flows_.push_back(NewFlow(name, root_));
    current_ = flows_[found].get();
    return true;
}

void Flows::Remove(const std::string& name) {
    flows_.erase(std::remove_if(flows_.begin(), flows_.end(), [&](auto& f) { return f->name == name && f.get() != current_; }),
                 flows_.end());
}

void Flows::Replace(std::vector<std::unique_ptr<Flow>> flows, size_t current, bool named) {
    flows_ = std::move(flows);
    // current must be below the size of the new vector, which therefore cannot be empty.
    current_ = flows_[current].get();
    named_ = named;
}

}  // namespace Ink
