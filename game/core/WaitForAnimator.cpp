/*
 * The first poll holds without looking at the animator; later polls read its current state.
 */
#include "game/core/WaitForAnimator.h"

namespace Kalvo {

bool WaitForAnimator::KeepWaiting() {
    if (_firstFrame) {
        _firstFrame = false;
        return true;
    }
    Engine::Animator* animator = _animator.get();
    return animator != nullptr && animator->IsAnimating();
}

}  // namespace Kalvo
