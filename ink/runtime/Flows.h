#pragma once
// The flows of a story: the default one, any named ones the host switched to, and which is current.
#include <memory>
#include <string>
#include <vector>

#include "ink/runtime/Container.h"
#include "ink/runtime/Flow.h"

namespace Ink {

class Flows {
public:
    static constexpr const char* kDefaultName = "DEFAULT_FLOW";

    explicit Flows(Container* root);

    Flow& current() { return *current_; }
    const Flow& current() const { return *current_; }
    const std::vector<std::unique_ptr<Flow>>& all() const { return flows_; }
    // True once the host has switched flows; only then are the flows' names alive.
    bool named() const { return named_; }
    std::vector<std::string> AliveNames() const;

    // Makes the flow of that name current, created when new. False when it already was.
    bool Switch(const std::string& name);
    // Any flow but the current one.
    void Remove(const std::string& name);
    // The flows of a loaded state; current indexes them.
    void Replace(std::vector<std::unique_ptr<Flow>> flows, size_t current, bool named);

private:
    Container* root_;
    std::vector<std::unique_ptr<Flow>> flows_;
    Flow* current_ = nullptr;  // read on every step
    bool named_ = false;
};

}  // namespace Ink
