#pragma once
// What a task coroutine runs for. A task is tied to the first task host among the object it is
// called on and its arguments: a component's member coroutine to the component, a free coroutine
// to the first component it is given. Destroying the host cancels its tasks: each frame is
// destroyed where it waits, without ever resuming into the host, and whoever awaits the task
// gets an OperationCanceledError. Components are task hosts; any other object whose member
// coroutines touch it after a suspension derives from TaskHost too.
#include <type_traits>

#include "engine/async/TaskFrames.h"

namespace Engine {

class TaskHost {
public:
    TaskHost() = default;
    TaskHost(const TaskHost&) = delete;
    TaskHost& operator=(const TaskHost&) = delete;

    // Cancels every task tied to this host (its destructor does it last of all).
    void CancelTasks();

protected:
    ~TaskHost() { CancelTasks(); }

private:
    friend void TieTask(const TaskHost& host, TaskFrameNode& node);
    friend void UntieTask(TaskFrameNode& node);

    mutable TaskFrameNode* _tasks = nullptr;
};

void TieTask(const TaskHost& host, TaskFrameNode& node);
void UntieTask(TaskFrameNode& node);

namespace detail {

template <class A>
const TaskHost* AsTaskHost(A& a) {
    using Plain = std::remove_cv_t<A>;
    if constexpr (std::is_base_of_v<TaskHost, Plain>) {
        static_assert(std::is_convertible_v<Plain*, TaskHost*>, "a task host is one public TaskHost base");
        return &a;
    } else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<TaskHost, std::remove_cv_t<std::remove_pointer_t<Plain>>>) {
        return a;
    } else {
        return nullptr;
    }
}

// Ties `node` to the first host among the coroutine's object and arguments.
template <class... Args>
void TieToFirstHost(TaskFrameNode& node, Args&... args) {
    const TaskHost* host = nullptr;
    ((host = host ? host : AsTaskHost(args)), ...);
    if (host) TieTask(*host, node);
}

}  // namespace detail

}  // namespace Engine
