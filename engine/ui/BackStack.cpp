/*
 * Keeps a list of steps whose last one is the top, each tied by id to the Entry that Push
 * returned. Back runs the top step but does not remove it; that happens when its Entry is popped,
 * destroyed or assigned over.
 */
#include "engine/ui/BackStack.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Reset.h"

namespace Engine {

namespace {

struct Step {
    std::uint64_t id;
    std::function<void()> back;
};

struct Steps {
    std::vector<Step> list;  // bottom first
    std::uint64_t next = 1;
};

Steps& S() {
    static Steps& s = [] () -> Steps& {
        static Steps steps;
        // The id counter is not reset, so an Entry that outlives the reset can never remove a
        // newer step.
        AddResetHook([] { steps.list.clear(); });
        return steps;
    }();
    return s;
}

}  // namespace

BackStack::Entry& BackStack::Entry::operator=(Entry&& o) noexcept {
    if (this != &o) {
        Pop();
        _id = o._id;
        o._id = 0;
    }
    return *this;
}

void BackStack::Entry::Pop() {
    if (_id == 0) return;
    auto& list = S().list;
    std::erase_if(list, [id = _id](const Step& s) { return s.id == id; });
    _id = 0;
}

BackStack::Entry BackStack::Push(std::function<void()> back, bool under) {
    Steps& s = S();
    const std::uint64_t id = s.next++;
    if (under) s.list.insert(s.list.begin(), Step{id, std::move(back)});
    else s.list.push_back(Step{id, std::move(back)});
    return Entry(id);
}

bool BackStack::Back() {
    auto& list = S().list;
    if (list.empty()) return false;
    // A copy: the step may pop itself or push others.
    const std::function<void()> back = list.back().back;
    // A step with an empty function still uses up the press.
    if (back) back();
    return true;
}

bool BackStack::Empty() { return S().list.empty(); }

}  // namespace Engine
