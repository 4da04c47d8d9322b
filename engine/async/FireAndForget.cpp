/*
 * Reports a finished task at once and a pending one from its completion callback.
 */
#include "engine/async/FireAndForget.h"

#include <string>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

void Report(const Task<>& task, const std::string& what) {
    if (!task.IsFaulted()) return;
    Log::Write(LogLevel::Error, (what.empty() ? std::string("A fire-and-forget task") : what) + " failed: " +
                                    ExceptionText(task.Exception()));
}

}  // namespace

void FireAndForget(Task<> task, std::string_view what) {
    if (task.IsCompleted()) {
        Report(task, std::string(what));
        return;
    }
    // The callback outlives this call, so it owns a copy of the task to query and a string made
    // from the view.
    task.OnCompleted([task, name = std::string(what)] { Report(task, name); });
}

}  // namespace Engine
