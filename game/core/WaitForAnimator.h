#pragma once
// A routine wait that lets at least one frame pass, then holds while any layer of the animator is
// still animating: its state's normalized time is below 1 or it is in a transition. Panels yield
// it after firing a show or hide trigger.
#include "engine/anim/Animator.h"
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"

namespace Kalvo {

class WaitForAnimator final : public Engine::CustomWait {
public:
    explicit WaitForAnimator(Engine::Animator& animator) : _animator(animator) {}

    // A destroyed animator has nothing left to wait for.
    bool KeepWaiting() override;

private:
    Engine::Ref<Engine::Animator> _animator;
    bool _firstFrame = true;
};

}  // namespace Kalvo
