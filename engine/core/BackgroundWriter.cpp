/*
 * One mutex guards the queue, the flags and the kept failure; callers add jobs, and a single
 * thread takes them from the front and runs them with the mutex released. A job's exception is
 * stored and thrown later on a caller's thread, by Submit before it queues anything or by Flush
 * once nothing is left to run. The thread ends only when stop is set and the queue is empty, so
 * destruction runs the waiting jobs first.
 */
#include "engine/core/BackgroundWriter.h"

#include <algorithm>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"

namespace Engine {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    if (_failure) Log::Write(LogLevel::Error, "[BackgroundWriter] a file write failed: " + ExceptionText(_failure));
}

void BackgroundWriter::Submit(const std::filesystem::path& file, Job job) {
    std::unique_lock lock(_mutex);
    RethrowFailure(lock);
    // A running job has already left the queue, so a newer write of its file is queued behind it.
    auto waiting = std::find_if(_queue.begin(), _queue.end(), [&](const auto& e) { return e.first == file; });
    if (waiting != _queue.end()) waiting->second = std::move(job);
    else _queue.emplace_back(file, std::move(job));
    if (!_worker.joinable()) _worker = std::thread([this] { Run(); });
    lock.unlock();
    _wake.notify_one();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _queue.empty() && !_busy; });
    RethrowFailure(lock);
}

void BackgroundWriter::RethrowFailure(std::unique_lock<std::mutex>&) {
    if (!_failure) return;
    std::exception_ptr failure = std::exchange(_failure, nullptr);
    std::rethrow_exception(failure);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything has landed
        Job job = std::move(_queue.front().second);
        _queue.pop_front();
        // Flush tests this flag too, since the queue is already empty while the last job runs.
        _busy = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        _busy = false;
        if (failure && !_failure) _failure = failure;
        if (_queue.empty()) _idle.notify_all();
    }
}

}  // namespace Engine
