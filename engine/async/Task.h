#pragma once
// An asynchronous operation on C++20 coroutines, started eagerly like a C# task: calling a
// Task-returning coroutine runs it at once until its first suspension. `co_await task` resumes
// the awaiter on the main loop once the task completes and returns its result or rethrows its
// failure (an OperationCanceledError marks the task canceled). A task keeps running when nobody
// holds it; Engine::Reset destroys frames still suspended.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/TaskFrames.h"
#include "engine/async/TaskState.h"
#include "engine/core/Errors.h"

namespace Engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return !state || state->IsDone(); }
    void await_suspend(std::coroutine_handle<> h) { state->AddWaiter(h); }
    T await_resume() const {
        if (!state) {
            if constexpr (std::is_void_v<T>) return;
            else throw InvalidOperationError("awaited a task that was never started");
        } else {
            state->RethrowIfFailed();
            if constexpr (!std::is_void_v<T>) return state->value();
        }
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskFrameNode node;

    TaskPromiseBase() { state->AddProducer(); }
    ~TaskPromiseBase() {
        TaskFrames::Unlink(node);
        state->RemoveProducer();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    TaskPromise() {
        this->node.frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
        TaskFrames::Link(this->node);
    }
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->SetValue(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    TaskPromise() {
        node.frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
        TaskFrames::Link(node);
    }
    Task<void> get_return_object();
    void return_void() { state->SetValue(); }
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    // An empty task: awaiting it completes at once for Task<>, fails for Task<T>.
    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool valid() const { return static_cast<bool>(_state); }
    // Completed in any way: succeeded, faulted or canceled (an empty Task<> counts as succeeded).
    bool IsCompleted() const { return !_state ? std::is_void_v<T> : _state->IsDone(); }
    bool IsCompletedSuccessfully() const {
        return !_state ? std::is_void_v<T> : _state->status() == detail::TaskStatus::Succeeded;
    }
    bool IsFaulted() const { return _state && _state->status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return _state && _state->status() == detail::TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return _state ? _state->error() : nullptr; }

    // The result; rethrows the failure; InvalidOperationError while still running.
    decltype(auto) Result() const {
        if (_state && !_state->IsDone()) throw InvalidOperationError("the task has not completed yet");
        return detail::TaskAwaiter<T>{_state}.await_resume();
    }
    void Wait() const { (void)Result(); }

    detail::TaskAwaiter<T> operator co_await() const { return {_state}; }

    // Runs `callback` on the main loop once the task completes (at once-queued if it has).
    void OnCompleted(std::function<void()> callback) const {
        if (_state) _state->OnCompleted(std::move(callback));
        else Dispatcher::Post(std::move(callback));
    }

    const std::shared_ptr<State>& state() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}

inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(state); }

}  // namespace detail

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto s = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    s->SetValue(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(s));
}

inline Task<> CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->SetValue();
    return Task<>(std::move(s));
}

template <class T = void>
Task<T> FromException(std::exception_ptr e) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->Fail(std::move(e));
    return Task<T>(std::move(s));
}

template <class T = void>
Task<T> FromCanceled() {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->Cancel();
    return Task<T>(std::move(s));
}

}  // namespace Engine
