#pragma once
// Runs file writes on one worker thread so that the main thread never waits for the disk. A write
// of a file that is still waiting is replaced by the newer one; Flush() waits until every write
// has landed and raises the first failure since the last Flush, as does the next Submit.
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {

class BackgroundWriter {
public:
    using Job = std::function<void()>;

    BackgroundWriter() = default;
    // Lands what is waiting; a failure then is logged, since nobody is left to be told.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `job`, which writes `file` and must capture everything it needs by value.
    void Submit(const std::filesystem::path& file, Job job);
    void Flush();

private:
    void Run();
    void RethrowFailure(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _wake;  // a job was queued, or the writer stops
    std::condition_variable _idle;  // the queue ran dry
    std::deque<std::pair<std::filesystem::path, Job>> _queue;
    bool _busy = false;
    bool _stop = false;
    std::exception_ptr _failure;
    std::thread _worker;  // started by the first Submit
};

}  // namespace Engine
