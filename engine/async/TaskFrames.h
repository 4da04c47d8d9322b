#pragma once
// Every live task coroutine frame, so Engine::Reset can destroy the ones still suspended
// (nothing else would: a frame waiting for something that never comes holds itself).
#include <coroutine>
#include <cstddef>

namespace Engine {

class TaskHost;
namespace detail {
class TaskStateBase;
}

struct TaskFrameNode {
    TaskFrameNode* prev = nullptr;
    TaskFrameNode* next = nullptr;
    std::coroutine_handle<> frame;
    detail::TaskStateBase* state = nullptr;  // the task's outcome
    // The host the task is tied to (see TaskHost.h), and its place in the host's list.
    const TaskHost* host = nullptr;
    TaskFrameNode* hostPrev = nullptr;
    TaskFrameNode* hostNext = nullptr;
    bool suspended = false;  // waits in a co_await rather than runs
    bool orphaned = false;   // its host went while it ran: it ends at its next suspension
};

class TaskFrames {
public:
    static void Link(TaskFrameNode& node);
    static void Unlink(TaskFrameNode& node);
    static std::size_t count();
    // Destroys every suspended task frame.
    static void DestroyAll();
};

}  // namespace Engine
