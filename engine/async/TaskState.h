#pragma once
// The shared state behind a Task: its outcome and who waits for it. Producers (a running
// coroutine, completion sources) keep count; when the last one goes without completing, the
// task is abandoned: it counts as canceled and the frames awaiting it are destroyed, since
// nothing could ever resume them.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/Dispatcher.h"
#include "engine/core/Errors.h"

namespace Engine::detail {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    const std::exception_ptr& error() const { return _error; }

    // Continuations run on the main loop, never inside the call that completes the task.
    void AddWaiter(std::coroutine_handle<> frame) {
        if (IsDone()) Dispatcher::Post(frame);
        else _waiters.push_back(frame);
    }
    // Forgets a waiting frame that is being destroyed; false when it was not waiting here.
    bool RemoveWaiter(std::coroutine_handle<> frame) { return std::erase(_waiters, frame) > 0; }
    void OnCompleted(std::function<void()> callback) {
        if (IsDone()) Dispatcher::Post(std::move(callback));
        else _callbacks.push_back(std::move(callback));
    }

    void Succeed() { Finish(TaskStatus::Succeeded, nullptr); }
    void Fail(std::exception_ptr e) {
        bool canceled = false;
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledError&) {
            canceled = true;
        } catch (...) {
        }
        Finish(canceled ? TaskStatus::Canceled : TaskStatus::Faulted, std::move(e));
    }
    void Cancel() { Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledError())); }

    void RethrowIfFailed() const {
        if (_error) std::rethrow_exception(_error);
    }

    void AddProducer() { ++_producers; }
    void RemoveProducer() {
        if (--_producers == 0 && !IsDone()) Abandon();
    }

private:
    void Finish(TaskStatus status, std::exception_ptr e) {
        _status = status;
        _error = std::move(e);
        auto waiters = std::move(_waiters);
        auto callbacks = std::move(_callbacks);
        _waiters.clear();
        _callbacks.clear();
        for (auto h : waiters) Dispatcher::Post(h);
        for (auto& c : callbacks) Dispatcher::Post(std::move(c));
    }

    void Abandon() {
        _status = TaskStatus::Canceled;
        _error = std::make_exception_ptr(OperationCanceledError());
        auto waiters = std::move(_waiters);
        _waiters.clear();
        _callbacks.clear();
        for (auto h : waiters) Dispatcher::DestroyLater(h);
    }

    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    int _producers = 0;
    std::vector<std::coroutine_handle<>> _waiters;
    std::vector<std::function<void()>> _callbacks;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    void SetValue(U&& v) {
        _value.emplace(std::forward<U>(v));
        Succeed();
    }
    const T& value() const { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void SetValue() { Succeed(); }
};

}  // namespace Engine::detail
