#pragma once
// The handle of a catalog scene load: Result() is the loaded scene instance.
#include <memory>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/SceneInstance.h"

namespace Engine {

class SceneHandle : public AsyncOperationHandle {
public:
    using AsyncOperationHandle::AsyncOperationHandle;
    SceneInstance Result() const {
        if (!IsValid() || Status() != AsyncOperationStatus::Succeeded) return {};
        return *std::static_pointer_cast<SceneInstance>(_op->result);
    }
};

}  // namespace Engine
