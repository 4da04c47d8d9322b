/*
 * Threads the task frames onto one intrusive doubly linked list, newest first, so that DestroyAll
 * can reach them.
 */
#include "engine/async/TaskFrames.h"

#include <cstddef>

namespace Engine {

namespace {

TaskFrameNode* g_head = nullptr;
std::size_t g_count = 0;

}  // namespace

void TaskFrames::Link(TaskFrameNode& node) {
    node.prev = nullptr;
    node.next = g_head;
    if (g_head) g_head->prev = &node;
    g_head = &node;
    ++g_count;
}

void TaskFrames::Unlink(TaskFrameNode& node) {
    // A node without a predecessor is either the head or not linked, so unlinking twice changes
    // nothing and g_count stays right.
    if (node.prev) node.prev->next = node.next;
    else if (g_head == &node) g_head = node.next;
    else return;  // not linked
    if (node.next) node.next->prev = node.prev;
    node.prev = node.next = nullptr;
    --g_count;
}

std::size_t TaskFrames::count() { return g_count; }

void TaskFrames::DestroyAll() {
    while (g_head) g_head->frame.destroy();  // the promise unlinks itself
}

}  // namespace Engine
