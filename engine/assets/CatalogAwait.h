#pragma once
// Awaiting catalog operations from tasks: `co_await Engine::WaitAsync(handle);` resumes on the
// main loop once the operation is done (succeeded or failed: read the handle's status after).
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/Task.h"

namespace Engine {

Task<> WaitAsync(AsyncOperationHandle handle);

}  // namespace Engine
