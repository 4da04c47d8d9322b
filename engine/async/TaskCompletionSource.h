#pragma once
// The producer side of a Task that some code completes by hand (a tap, a fade, a download).
// Copies share one task. Completing twice is an InvalidOperationError for Set*, false for TrySet*.
// When every copy is gone while the task still runs, the task is abandoned (see TaskState.h).
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/Task.h"

namespace Engine {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) { _state->AddProducer(); }
    TaskCompletionSource(const TaskCompletionSource& o) : _state(o._state) {
        if (_state) _state->AddProducer();
    }
    TaskCompletionSource(TaskCompletionSource&& o) noexcept : _state(std::move(o._state)) {}
    TaskCompletionSource& operator=(TaskCompletionSource o) noexcept {
        std::swap(_state, o._state);
        return *this;
    }
    ~TaskCompletionSource() {
        if (_state) _state->RemoveProducer();
    }

    Engine::Task<T> Task() const { return Engine::Task<T>(_state); }
    bool IsCompleted() const { return _state->IsDone(); }

    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) Throw();
    }
    template <class... U>
    bool TrySetResult(U&&... value) {
        if (_state->IsDone()) return false;
        _state->SetValue(std::forward<U>(value)...);
        return true;
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) Throw();
    }
    bool TrySetException(std::exception_ptr e) {
        if (_state->IsDone()) return false;
        _state->Fail(std::move(e));
        return true;
    }
    void SetCanceled() {
        if (!TrySetCanceled()) Throw();
    }
    bool TrySetCanceled() {
        if (_state->IsDone()) return false;
        _state->Cancel();
        return true;
    }

private:
    [[noreturn]] static void Throw() {
        throw InvalidOperationError(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }
    std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace Engine
