#pragma once
// An asynchronous operation on C++20 coroutines, started eagerly like a C# task: calling a
// Task-returning coroutine runs it at once until its first suspension. `co_await task` resumes
// the awaiter on the main loop once the task completes and returns its result or rethrows its
// failure (an OperationCanceledError marks the task canceled). A task keeps running when nobody
// holds it, until its host goes (see TaskHost.h); Engine::Reset destroys frames still suspended.
// Tasks await only tasks, so every suspension goes through TaskAwaiter.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/TaskFrames.h"
#include "engine/async/TaskHost.h"
#include "engine/async/TaskState.h"
#include "engine/core/Errors.h"

namespace Engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // A frame destroyed while it waits here must not stay where something would resume it.
    ~TaskAwaiter() {
        if (_waiting && !_state->RemoveWaiter(_waiting)) Dispatcher::Forget(_waiting);
    }

    bool await_ready() const noexcept { return !_state || _state->IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        if constexpr (requires { { h.promise().node } -> std::same_as<TaskFrameNode&>; }) {
            _node = &h.promise().node;
            if (_node->orphaned) {
                // Its host is gone: end here rather than wait to resume into it.
                if (!_node->state->IsDone()) _node->state->Cancel();
                Dispatcher::DestroyLater(h);
                return;
            }
            _node->suspended = true;
        }
        _waiting = h;
        _state->AddWaiter(h);
    }
    T await_resume() {
        if (_node) _node->suspended = false;
        _waiting = {};
        if (!_state) {
            if constexpr (std::is_void_v<T>) return;
            else throw InvalidOperationError("awaited a task that was never started");
        } else {
            _state->RethrowIfFailed();
            if constexpr (!std::is_void_v<T>) return _state->value();
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    std::coroutine_handle<> _waiting;  // the frame suspended here, until it resumes
    TaskFrameNode* _node = nullptr;    // that frame's node, when it is a task
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskFrameNode node;

    TaskPromiseBase() {
        state->AddProducer();
        node.state = state.get();
    }
    ~TaskPromiseBase() {
        UntieTask(node);
        TaskFrames::Unlink(node);
        state->RemoveProducer();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
    // Tasks await only tasks: a wait of any other kind would escape the host's cancellation.
    template <class U>
    const Task<U>& await_transform(const Task<U>& task) noexcept {
        return task;
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    TaskPromise() {
        this->node.frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
        TaskFrames::Link(this->node);
    }
    // Sees the coroutine's object and arguments, to tie the task to its host.
    template <class A, class... Args>
    explicit TaskPromise(A& a, Args&... args) : TaskPromise() {
        TieToFirstHost(this->node, a, args...);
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
    template <class A, class... Args>
    explicit TaskPromise(A& a, Args&... args) : TaskPromise() {
        TieToFirstHost(node, a, args...);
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
        return detail::TaskAwaiter<T>(_state).await_resume();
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
