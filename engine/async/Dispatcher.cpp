/*
 * Queues coroutine frames and plain callbacks for the main loop and runs them in posting order.
 * Drain also destroys the frames handed to DestroyLater, before the first item and after each one,
 * when no queued item is running.
 */
#include "engine/async/Dispatcher.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Holds either a frame or a callback; Drain tests the frame first.
struct Item {
    std::coroutine_handle<> frame;
    std::function<void()> callback;
};

struct State {
    std::deque<Item> queue;
    std::vector<std::coroutine_handle<>> graveyard;
};

State& S() {
    // Never deleted, so destructors of static objects can still post at exit.
    static State& s = *new State;
    return s;
}

void Bury() {
    State& s = S();
    while (!s.graveyard.empty()) {
        std::coroutine_handle<> h = s.graveyard.back();
        // Popped before destroy(), because destroying a frame may bury further ones.
        s.graveyard.pop_back();
        h.destroy();
    }
}

}  // namespace

void Dispatcher::Post(std::coroutine_handle<> continuation) { S().queue.push_back({continuation, {}}); }

void Dispatcher::Post(std::function<void()> callback) { S().queue.push_back({{}, std::move(callback)}); }

void Dispatcher::DestroyLater(std::coroutine_handle<> frame) { S().graveyard.push_back(frame); }

bool Dispatcher::Drain() {
    State& s = S();
    bool ran = false;
    Bury();
    // Work posted meanwhile joins the same pass: with A and B queued, if A posts C the order is A,
    // B, C. An item that keeps reposting itself would keep Drain from returning.
    while (!s.queue.empty()) {
        Item item = std::move(s.queue.front());
        s.queue.pop_front();
        ran = true;
        if (item.frame) {
            item.frame.resume();  // task frames catch their own exceptions
        } else {
            try {
                item.callback();
            } catch (...) {
                Log::Write(LogLevel::Error, "A main-loop callback failed: " + ExceptionText(std::current_exception()));
            }
        }
        Bury();
    }
    return ran;
}

std::size_t Dispatcher::pending() { return S().queue.size(); }

void Dispatcher::Clear() {
    State& s = S();
    // Dropping callbacks can give up more frames; loop until nothing is left.
    while (!s.queue.empty() || !s.graveyard.empty()) {
        // Moved to a local so that posts made by the destructors of dropped callbacks land in the
        // member queue, not in the one being cleared.
        std::deque<Item> queue = std::move(s.queue);
        s.queue.clear();
        s.graveyard.clear();
        queue.clear();
    }
}

}  // namespace Engine
