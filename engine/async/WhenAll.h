#pragma once
// Combinators: WhenAll completes when every task has (then rethrows the first failure in list
// order, if any); WhenAny completes with the index of the first task to complete.
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Engine {

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) {
        try {
            results.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> all;
    (all.push_back([](Task<T> t) -> Task<> { co_await t; }(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

// The index of the first task to complete (in any way); an empty list is an ArgumentError.
template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    if (tasks.empty()) throw ArgumentError("WhenAny needs at least one task");
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].IsCompleted()) return FromResult(i);
    TaskCompletionSource<std::size_t> source;
    for (std::size_t i = 0; i < tasks.size(); ++i) tasks[i].OnCompleted([source, i]() mutable { source.TrySetResult(i); });
    return source.Task();
}

template <class... T>
Task<std::size_t> WhenAny(const Task<T>&... tasks) {
    std::vector<Task<>> all;
    (all.push_back([](Task<T> t) -> Task<> { co_await t; }(tasks)), ...);
    return WhenAny(all);
}

}  // namespace Engine
