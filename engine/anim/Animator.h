#pragma once
// The animation state machine of an object: runs its controller every frame (after the update)
// and writes the sampled clip values to the object and its children.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Animator final : public Component {
public:
    // Keep states and parameters while the object is inactive (otherwise they restart).
    bool keepAnimatorStateOnDisable = false;
    bool unscaledTime = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }
    // The running machine; nullptr without a controller.
    AnimatorStateMachine* stateMachine();

    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    void SetBool(std::int32_t id, bool value);
    void SetInteger(std::int32_t id, int value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::int32_t id, float value);
    bool GetBool(std::int32_t id);
    int GetInteger(std::int32_t id);

    int layerCount();
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);

    // Queries a routine can poll each frame to wait for the animation. Parameters set now are
    // taken in this frame's late update, so let one frame pass after setting a trigger before
    // the first poll (as WaitForAnimator does). Without a controller nothing ever plays; on an
    // inactive object the animator does not advance, so a wait there ends only on reactivation.
    //
    // True while any layer is in a transition or its current state has a normalized time below 1
    // (a state without a clip counts as finished at once; a looping one after its first pass).
    bool IsAnimating();
    // True while state `stateId` (interned name) is the current state of `layer`, or the state
    // that layer is transitioning to.
    bool IsPlaying(std::int32_t stateId, int layer = 0);
    bool IsPlaying(std::string_view stateName, int layer = 0);
    // Normalized time of that state (0 at its start, 1 at the end of one pass of its clip);
    // -1 when it is not playing.
    float GetStateNormalizedTime(std::int32_t stateId, int layer = 0);

    // Advances by `dt` seconds and applies the pose (the frame does this after the update).
    void Advance(float dt);
    // Writes the current pose without advancing.
    void Apply();

    void Fields(Visitor& v) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bound {
        Ref<GameObject> target;
        const AnimatedProperty* property = nullptr;
        bool resolved = false;
        bool warned = false;
    };
    void Bind();

    std::shared_ptr<const AnimatorController> _controller;
    std::optional<AnimatorStateMachine> _sm;
    std::vector<Bound> _bound;
    std::vector<float> _values;
    std::vector<std::uint8_t> _written;
    std::string _controllerPath;
};

}  // namespace Engine
