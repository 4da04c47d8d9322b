#pragma once
// Every live task coroutine frame, so Engine::Reset can destroy the ones still suspended
// (nothing else would: a frame waiting for something that never comes holds itself).
#include <coroutine>
#include <cstddef>

namespace Engine {

struct TaskFrameNode {
    TaskFrameNode* prev = nullptr;
    TaskFrameNode* next = nullptr;
    std::coroutine_handle<> frame;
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
