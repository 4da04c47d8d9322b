/*
 * Turns an operation's completion callback into an awaitable task; an operation that is already
 * done finishes the task without suspending.
 */
#include "engine/assets/CatalogAwait.h"

#include "engine/async/TaskCompletionSource.h"

namespace Engine {

Task<> WaitAsync(AsyncOperationHandle handle) {
    if (!handle.IsValid()) throw InvalidOperationError("Attempting to use an invalid operation handle");
    if (handle.IsDone()) co_return;
    TaskCompletionSource<> done;
    handle.OnCompleted([done]() mutable { done.TrySetResult(); });
    co_await done.Task();
}

}  // namespace Engine
