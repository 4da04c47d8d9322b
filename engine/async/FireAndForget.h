#pragma once
// Lets a task run with nobody awaiting it; a failure that escapes it is logged as an error
// (cancellation is not a failure and is not logged).
#include <string_view>

#include "engine/async/Task.h"

namespace Engine {

void FireAndForget(Task<> task, std::string_view what = "");

}  // namespace Engine
