#pragma once
// The camera rig: virtual cameras say where a shot is taken from (following a target at an
// offset, aiming at another), and the brain on the rig of the real camera takes the pose of the
// enabled virtual camera of highest priority after every frame's updates.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

class VirtualCamera final : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;   // none: the camera stays where it is placed
    Ref<GameObject> lookAt;   // none: it keeps its own rotation
    Vector3 followOffset{0, 1.5f, -5};  // from the follow target, in the target's frame

    GameObject* Follow() const { return follow.get(); }
    GameObject* LookAt() const { return lookAt.get(); }
    void SetFollow(GameObject* target) { follow = target; }
    void SetLookAt(GameObject* target) { lookAt = target; }

    // The enabled virtual camera of highest priority (the latest enabled among equals), or nullptr.
    static VirtualCamera* Live();

    // Moves to the follow target's offset and turns to the look-at target.
    void Aim();
    void LateUpdate() override { Aim(); }
    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override {
        v("priority", priority)("follow", follow)("lookAt", lookAt)("followOffset", followOffset);
    }

private:
    static std::vector<VirtualCamera*>& Enabled();
};

// On the real camera's rig: copies the live virtual camera's pose.
class CameraBrain final : public Component {
public:
    void LateUpdate() override;
};

}  // namespace Engine
