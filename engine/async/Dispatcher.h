#pragma once
// The main loop's queue of task continuations: everything that resumes after an asynchronous
// completion goes through here, so nothing resumes inside the call that completed it. The loop
// drains it in its continuation phase (and again after routines).
#include <coroutine>
#include <cstddef>
#include <functional>

namespace Engine {

class Dispatcher {
public:
    static void Post(std::coroutine_handle<> continuation);
    static void Post(std::function<void()> callback);
    // Frames that can never resume (what they awaited was abandoned) are destroyed here, outside
    // whatever call gave them up.
    static void DestroyLater(std::coroutine_handle<> frame);
    // Drops whatever is queued for a frame that is being destroyed elsewhere.
    static void Forget(std::coroutine_handle<> frame);

    // Runs queued work, including work queued meanwhile, until the queue is empty. Returns true
    // when anything ran.
    static bool Drain();
    static std::size_t pending();
    // Forgets queued work without running it (Engine::Reset; the frames are destroyed there).
    static void Clear();
};

}  // namespace Engine
