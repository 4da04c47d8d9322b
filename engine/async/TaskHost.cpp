#include "engine/async/TaskHost.h"

#include "engine/async/TaskState.h"

namespace Engine {

void TieTask(const TaskHost& host, TaskFrameNode& node) {
    node.host = &host;
    node.hostPrev = nullptr;
    node.hostNext = host._tasks;
    if (host._tasks) host._tasks->hostPrev = &node;
    host._tasks = &node;
}

void UntieTask(TaskFrameNode& node) {
    if (!node.host) return;
    if (node.hostPrev) node.hostPrev->hostNext = node.hostNext;
    else node.host->_tasks = node.hostNext;
    if (node.hostNext) node.hostNext->hostPrev = node.hostPrev;
    node.host = nullptr;
    node.hostPrev = node.hostNext = nullptr;
}

void TaskHost::CancelTasks() {
    // Destroying one frame can end others (its locals may own hosts); take them one at a time.
    while (TaskFrameNode* node = _tasks) {
        UntieTask(*node);
        if (!node->suspended) {
            // It is on the stack (it destroyed its own host): it cannot go now.
            node->orphaned = true;
            continue;
        }
        if (!node->state->IsDone()) node->state->Cancel();
        node->frame.destroy();
    }
}

}  // namespace Engine
