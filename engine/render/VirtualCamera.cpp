/*
 * Picks one camera out of a shared list of enabled ones and copies its pose to the brain's own
 * transform. OnEnable and OnDisable keep that list, so its order is the order of enabling.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine {

std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

void VirtualCamera::OnEnable() { Enabled().push_back(this); }

void VirtualCamera::OnDisable() { std::erase(Enabled(), this); }

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    // With priorities 10, 20, 20 the third wins, because >= lets a later equal replace the earlier
    // one.
    for (VirtualCamera* c : Enabled())
        if (!best || c->priority >= best->priority) best = c;
    return best;
}

void VirtualCamera::Aim() {
    if (GameObject* f = follow.get()) {
        const Transform& t = f->transform();
        transform().SetPosition(t.position() + t.rotation() * followOffset);
    }
    // Turning follows the move, as the direction depends on the new position.
    if (GameObject* l = lookAt.get()) transform().LookAt(l->transform().position());
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    // The shot is aimed before the brain copies it, whatever order the two updated in.
    live->Aim();
    transform().SetPosition(live->transform().position());
    transform().SetRotation(live->transform().rotation());
}

}  // namespace Engine
