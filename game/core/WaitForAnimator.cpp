#include "game/core/WaitForAnimator.h"

namespace Kalvo {

bool WaitForAnimator::KeepWaiting() {
    if (_firstFrame) {
        _firstFrame = false;
        return true;
    }
    Engine::Animator* animator = _animator.get();
    if (animator == nullptr) return false;
    for (int layer = 0; layer < _layerCount; ++layer) {
        if (animator->IsInTransition(layer)) return true;
        if (animator->GetCurrentAnimatorStateInfo(layer).normalizedTime < 1.0f) return true;
    }
    return false;
}

}  // namespace Kalvo
